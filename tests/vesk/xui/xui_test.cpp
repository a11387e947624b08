/*
 * Checks the widgets that Xui builds by sending touches, wheel turns and time through the staged
 * engine. Most callbacks append a word to one shared string, so a single comparison covers which
 * of them ran, how often and in what order. The tests lay widgets over one another to show who
 * receives a touch, and finish with the typewriter, the builders' fallbacks and the edit box.
 */
#include <gmock/gmock.h>

#include "engine/edit_box.h"
#include "support/stage.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class XuiTest : public testing::Test, public test::Stage {
 protected:
  MyBtnClass& addButton(Node& parent, Vec2 at) {
    MyBtnClass& button = xui.addButton(parent, kNormalBtn, at, [this] { heard += "click "; });
    button.holdBeginCB = [this] { heard += "begin "; };
    button.holdEndCB = [this] { heard += "end "; };
    return button;
  }
  // Empties the record as it returns it, so the next check sees just what happened since this one.
  std::string takeHeard() { return std::exchange(heard, {}); }

  // The base classes are built before these members, so game() and engine() can already be used
  // here.
  Xui& xui = game().xui;
  Node& bg = game().ui.bg;
  Input& input = engine().input();
  std::string heard;
};

TEST_F(XuiTest, AButtonClicksOnlyWhenReleasedOverItself) {
  // The mask lies beneath the button and would add "mask " if a press fell through, so its absence
  // below shows that the button keeps the touch.
  xui.creMaskLy(bg, kClear, [&] { heard += "mask "; });
  MyBtnClass& button = addButton(bg, {320, 480});

  input.touchBegan(0, {320, 480});
  input.touchMoved(0, {20, 480});
  EXPECT_EQ(button.shownFrame().name, kNormalBtn.highlight);
  input.touchEnded(0, {320, 480});
  EXPECT_EQ(takeHeard(), "begin click end ");
  EXPECT_THAT(sounds().effects, ElementsAre("button"));

  // Released elsewhere, the press gets neither a click nor an end, and a cancelled touch behaves
  // the same. isCancelOnclick differs: it drops the click but still reports the end.
  drag({320, 480}, {20, 480});
  EXPECT_EQ(takeHeard(), "begin ");
  input.touchBegan(0, {320, 480});
  input.cancelTouches();
  EXPECT_EQ(takeHeard(), "begin ");
  EXPECT_EQ(button.shownFrame().name, kNormalBtn.normal);

  button.isCancelOnclick = true;
  tap(button);
  EXPECT_EQ(takeHeard(), "begin end ");
}

TEST_F(XuiTest, ARefusedPressGoesOnToWhatLiesBeneath) {
  xui.creMaskLy(bg, kClear, [&] { heard += "mask "; });
  Node& group = xui.addLyr(bg);
  MyBtnClass& button = addButton(group, {320, 480});

  button.SetMyBtnEnable(false);
  tap(button);
  EXPECT_EQ(button.shownFrame().name, kNormalBtn.disabled);
  // Enabled again, so the second refusal is due to the hidden group alone.
  button.SetMyBtnEnable(true);
  group.setVisible(false);
  tap(button);
  EXPECT_EQ(takeHeard(), "mask mask ");
  EXPECT_TRUE(sounds().effects.empty());

  group.setVisible(true);
  // Hiding the button itself, unlike hiding its parent, does not make it refuse a press.
  button.setVisible(false);
  tap(button);
  EXPECT_EQ(takeHeard(), "begin click end ");
}

TEST_F(XuiTest, AToggleFlipsBeforeItCallsBack) {
  // The callback needs the toggle that addToggle has yet to return, so it captures this pointer by
  // reference and reads it when tapped.
  MySelectBtnClass* toggle = nullptr;
  toggle = &xui.addToggle(bg, kNormalBtn.normal, kNormalBtn.highlight, {320, 480},
                          [&] { heard += toggle->bIsSelect() ? "on " : "off "; });
  tap(*toggle);
  drag({320, 480}, {20, 480});
  EXPECT_EQ(findFrames(kNormalBtn.highlight).size(), 1u);
  tap(*toggle);
  EXPECT_EQ(heard, "on off ");
}

TEST_F(XuiTest, AButtonInAListLetsItScrollAndIsDeafOutOfSight) {
  ScrollView& list = xui.addScrollViewV(bg, {{0, 400}, {640, 200}});
  list.content().setSize({640, 1000});
  list.scrollToTop();
  // The view ends at y 600 and shows the top of a content 1000 high, so a button at 900 appears
  // 100 below that edge, at 500.
  addButton(list.content(), {320, 900});

  tap({320, 500});
  EXPECT_EQ(takeHeard(), "begin click end ");
  drag({320, 500}, {320, 800}, 0.3, 0.3);
  EXPECT_EQ(takeHeard(), "begin ");
  const Vec2 outOfSight = list.content().toWorld({320, 900});
  // The button must have scrolled well above the view's top edge at 600, or the tap below would
  // prove nothing.
  ASSERT_GT(outOfSight.y, 700);
  tap(outOfSight);
  EXPECT_EQ(takeHeard(), "");

  const float offset = list.offset();
  // A mask on top keeps the wheel from the list. The same turn after its removal moves the list,
  // so the turn itself was a valid one.
  Node& mask = xui.creMaskLy(bg);
  wheel({320, 500}, -1);
  advance(1);
  EXPECT_EQ(list.offset(), offset);
  mask.removeFromParent();
  wheel({320, 500}, -1);
  advance(1);
  EXPECT_GT(list.offset(), offset);
}

TEST_F(XuiTest, AListMadeDuringALessonNeverScrolls) {
  setStep(WizardStep::Build);
  ScrollView& list = xui.addScrollViewV(bg, {{0, 400}, {640, 200}});
  list.content().setSize({640, 1000});
  list.scrollToTop();
  // The lesson is over before the drag, so the list stays put because of the step at its making,
  // not the current one.
  setStep(WizardStep::Finished);
  drag({320, 450}, {320, 590});
  EXPECT_EQ(list.offset(), list.minOffset());
}

TEST_F(XuiTest, AMaskReportsByTheTutorialLock) {
  using enum TutorialLock;
  const struct {
    TutorialLock lock;
    Vec2 travel;
    const char* heard;
  } cases[] = {
      {Off, {0, 0}, "down down "},   {Off, {200, 99}, "down down "},
      {Off, {0, -100}, "down "},     {On, {0, 0}, "down "},
      {Unset, {0, 0}, "down "},      {Left, {0, -400}, "down "},
      {Left, {10, 0}, "down "},      {Left, {-300, -400}, "down down "},
      {Right, {1, 0}, "down down "},
  };
  addButton(bg, {320, 480});
  xui.creMaskLy(
      bg, kClear, [&] { heard += "down "; }, true);
  // One "down " comes in every row, and a second depends on the lock and the travel. With Off, a
  // travel of (200, 99) still earns it but (0, -100) does not; Left needs a move to the left,
  // however far the finger also goes down; On and Unset never give it. The button beneath stays
  // silent throughout.
  for (const auto& [lock, travel, expected] : cases) {
    game().sys.isMoveMaskLock = lock;
    drag({320, 480}, Vec2{320, 480} + travel);
    EXPECT_EQ(takeHeard(), expected)
        << static_cast<int>(lock) << " " << travel.x << " " << travel.y;
  }
}

TEST_F(XuiTest, ASwipeIsMoreThanFifty) {
  xui.addSwipeMask(
      bg, [&] { heard += "left "; }, [&] { heard += "right "; });
  // Exactly 50 either way is silent; 51 is a swipe to the right and -51 one to the left.
  for (const int dx : {50, -50, 51, -51}) drag({320, 480}, {320 + dx, 480});
  EXPECT_EQ(heard, "right left ");
}

TEST_F(XuiTest, TheTypewriterTakesAStepForEachCharacterAndLine) {
  Text& label = xui.addLabel(bg, "维斯克号\nVesk!", kWhite, 20);
  Xui::playLabel(label, [&] { heard += "typed"; });
  // Three characters after 0.16 seconds fit a step of 0.05. The end falls between 0.58 and 0.62,
  // which fits twelve steps: ten characters with the line break, and one more for each of the two
  // lines.
  advance(0.16);
  EXPECT_EQ(label.revealed(), 3u);
  advance(0.42);
  EXPECT_EQ(heard, "");
  advance(0.04);
  EXPECT_EQ(takeHeard(), "typed");

  Xui::playLabel(label, [&] { heard += "typed"; });
  // Removing the label in mid-typing must also drop its callback.
  label.removeFromParent();
  advance(1);
  EXPECT_EQ(heard, "");
}

TEST_F(XuiTest, Builders) {
  const Size frame = xui.frame("tips_box.png").size;
  EXPECT_EQ(xui.addSpr9(bg, "tips_box.png", {50, 350}).size(), Size(frame.width, 350));

  std::vector<std::string> digits;
  for (const auto& digit : xui.addNumPic(bg, 203, "green").children()) {
    digits.push_back(static_cast<Sprite&>(*digit).frame().name);
  }
  EXPECT_THAT(digits, ElementsAre("num.green.2.png", "num.green.0.png", "num.green.3.png"));

  Text& label = xui.addLabel(bg, "a line of several words", kWhite, 20);
  const float width = label.width();
  // The limit wraps a line that is too long but does not widen a shorter one.
  EXPECT_EQ(label.setDms(width + 20).width(), width);
  EXPECT_EQ(label.setDms(width - 20).lineCount(), 2);

  MyBtnClass& button = addButton(bg, {});
  EXPECT_LT(xui.addCaption(button, "a caption that is far too long").width(), button.width());

  // An unknown frame name yields a fallback frame and a logged error, while an unknown particle
  // throws.
  EXPECT_EQ(xui.addSprite(bg, "nothing.png").frame().name, "p.0");
  EXPECT_EQ(xui.addSpr9(bg, "nil.png", {}).frame().name, "s.2");
  EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("nothing.png"), HasSubstr("nil.png")));
  EXPECT_THROW(xui.addParticle(bg, "nothing"), std::runtime_error);
}

TEST_F(XuiTest, AnEditBoxReportsChangesAndNeverLogsAPassword) {
  EditBox& box =
      xui.addEditBox(bg, "", {{300, 50}, "row_panel.png"}, {320, 480}, [&] { heard += "x"; });
  box.setPassword(true);
  tap(box);
  type("secret");
  press(Key::Enter);
  // The whole word arrives as one change, and Enter adds no second report.
  EXPECT_EQ(heard, "x");
  EXPECT_TRUE(log.has("TextChanged"));
  EXPECT_FALSE(log.has("secret"));
}

}  // namespace
}  // namespace vesk
