/*
 * Drives the shared interface pieces on a test stage, from toasts and popups to page slides and
 * row lists. Tests put a piece up, move the clock with advance(), send taps or keys, then read
 * back texts, boxes and handles. The fixture's count callback adds to calls, so a blocked tap
 * shows as a missing call. Many checks fall just before and just after a change, so the lengths
 * and order of the advance() calls matter.
 */
#include <gmock/gmock.h>

#include "support/stage.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PiecesTest : public testing::Test, public test::Stage {
 protected:
  VeskPublic& veskPublic = game().veskPublic;
  Node& bg = game().ui.bg;
  int calls = 0;
  const Callback count = [this] { ++calls; };
};

// The empty text takes no turn in the queue. Checks fall at 0.3, 0.6, 1.9, 2.1 and 2.9 s, so "a"
// leaves between 1.9 and 2.1 s. As y grows upward, the newest toast stands lowest and the older
// ones are above it.
TEST_F(PiecesTest, ToastsQueueAndOverlap) {
  for (const char* text : {"a", "", "b", "c"}) veskPublic.showTips(text);
  advance(0.3);
  EXPECT_THAT(toasts(), ElementsAre("a"));
  advance(0.3);
  EXPECT_THAT(toasts(), ElementsAre("a", "b"));
  advance(1.3);
  EXPECT_THAT(toasts(), ElementsAre("a", "b", "c"));
  EXPECT_NEAR(byText("c").worldBox().center().y, 480 + 300, 0.01);
  EXPECT_GT(byText("b").worldBox().minY(), byText("c").worldBox().maxY());
  EXPECT_GT(byText("a").worldBox().minY(), byText("b").worldBox().maxY());
  advance(0.2);
  EXPECT_THAT(toasts(), ElementsAre("b", "c"));
  advance(0.8);
  EXPECT_THAT(toasts(), IsEmpty());

  // The doubled text tests the width limit, and the checks at 2.4 and 2.6 s bracket the end of
  // this toast.
  veskPublic.showTips(words().EndDesc + words().EndDesc, 1);
  advance(2.4);
  EXPECT_LE(byText(words().EndDesc).width(), 540);
  advance(0.2);
  EXPECT_THAT(toasts(), IsEmpty());
}

// The second show replaces the first one's text. Of the two taps one counts: the overlay swallows
// the first.
TEST_F(PiecesTest, TheLoadingOverlayBlocksUntilItIsHidden) {
  MyBtnClass& button = veskPublic.normalBtn(bg, {100, 100}, "", count);
  veskPublic.loadingShow("first");
  veskPublic.loadingShow();
  tap(button);
  EXPECT_THAT(texts(), ElementsAre("loading..."));
  veskPublic.loadingHide();
  veskPublic.loadingHide();
  tap(button);
  EXPECT_EQ(calls, 1);
}

// Line "1" is dropped when the 22nd arrives. The newest line has a colour of its own at first and
// takes the common one by 3.1 s.
TEST_F(PiecesTest, TheNewestLogTakesTheLinesAndKeepsTwentyOne) {
  Node& older = veskPublic.cityInfoView(bg, {611, 100});
  EXPECT_EQ(older.height(), 140);
  for (int line = 1; line <= 22; ++line) context().updateInfos(std::to_string(line));
  advance(0.5);
  EXPECT_EQ(logLines().size(), 21u);
  EXPECT_EQ(logLines().front(), "2");
  EXPECT_NEAR(byText("22").worldBox().maxY(), 120, 4);
  EXPECT_NE(byText("22").color(), colors::btn);
  EXPECT_EQ(byText("21").color(), colors::btn);
  advance(2.6);
  EXPECT_EQ(byText("22").color(), colors::btn);

  // A new view starts with the lines so far and takes over the new ones. "kept" arrives after that
  // view is gone and still shows in the next, so the history outlives its view; a line sent after
  // the mute does not enter it.
  Node& newer = veskPublic.cityInfoView(bg);
  EXPECT_EQ(texts(&newer), texts(&older));
  context().updateInfos("shown");
  EXPECT_FALSE(findText("shown", &older));
  newer.removeFromParent();
  context().updateInfos("kept");
  veskPublic.muteCityInfo();
  context().updateInfos("on the map");
  const auto lines = texts(&veskPublic.cityInfoView(bg));
  EXPECT_THAT(std::vector(lines.end() - 3, lines.end()), ElementsAre("22", "shown", "kept"));
}

TEST_F(PiecesTest, TheBackButtonActsOnceOnEitherSide) {
  for (const auto& [side, x] : {std::pair(Side::Left, 40), {Side::Right, 600}}) {
    veskPublic.topBgBtn(bg, side, count, "title");
    tap({x, 930});
    tap({x, 930});
    // The exchange also resets the counter for the other side's turn.
    EXPECT_EQ(std::exchange(calls, 0), 1);
  }
}

// The free node ticks at 1, 2 and 3 s and calls endCb with the last tick, hence the second 3. The
// other loses its parent at 1.5 s, after one tick, and its endCb must not run either.
TEST_F(PiecesTest, ADelayNodeRepeatsAndGoesWithItsParent) {
  std::vector<double> times;
  const auto note = [&] { times.push_back(std::round(engine().scheduler().now() * 10) / 10); };
  const Handle<> node = veskPublic.delayTimeCB(note, {.delay = 1, .count = 3, .endCb = note});
  Node& parent = bg.add();
  veskPublic.delayTimeCB(count, {.delay = 1, .count = 3, .parent = &parent, .endCb = count});
  advance(1.5);
  parent.removeFromParent();
  advance(3);
  EXPECT_THAT(times, ElementsAre(1, 2, 3, 3));
  EXPECT_FALSE(node);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(veskPublic.delayTimeCB({}));
}

TEST_F(PiecesTest, PopupsCloseOnATapExceptDuringALesson) {
  veskPublic.showLvUpBox("Depot", 3, "More");
  EXPECT_THAT(texts(), ElementsAre("Depot reached level 3", "More"));
  EXPECT_THAT(sounds().effects, ElementsAre("lvuptips"));
  tap({10, 10});
  EXPECT_FALSE(findKey("popup"));
  veskPublic.showRobot("Hello");
  tap({10, 10});
  EXPECT_THAT(texts(), IsEmpty());

  // In this step the honor box ignores the tap and goes by itself between 1.8 and 1.95 s, while
  // the tips box still closes on a tap.
  setStep(WizardStep::Build);
  veskPublic.showHonorBox("Hero");
  tap({10, 10});
  advance(1.8);
  EXPECT_THAT(texts(), ElementsAre(words().GetHonor, "Hero"));
  advance(0.15);
  EXPECT_FALSE(findKey("popup"));

  veskPublic.tips_box("Tip");
  tap({10, 10});
  EXPECT_FALSE(findKey("tipsBox"));

  // The robot cannot be cut short, but it never traps the player.
  veskPublic.showRobot("Hello");
  tap({10, 10});
  advance(1);
  EXPECT_TRUE(findKey("robot"));
  tap({10, 10});
  EXPECT_FALSE(findKey("robot"));
  EXPECT_THAT(game().ui.fg.children(), IsEmpty());
}

TEST_F(PiecesTest, TheChapterIntroHurriesOnATouch) {
  const Scheduler& scheduler = engine().scheduler();
  // There is no intro for 99, so nothing may appear.
  veskPublic.mapAction(99, count);
  EXPECT_THAT(texts(), IsEmpty());

  veskPublic.mapAction(2, count);
  tap({10, 10});
  advance(2);
  tap({10, 10});
  // The scale is 3 at 1.2 s after the second touch and 1 at 1.4 s: a touch hurries the intro for a
  // while, not for good.
  advance(1.2);
  EXPECT_EQ(scheduler.timeScale(), 3);
  advance(0.2);
  EXPECT_EQ(scheduler.timeScale(), 1);

  waitForText(words().IntoTheNewChapter, 60);
  // Touching just before the button checks that the intro leaves the scale at 1 when it closes;
  // otherwise the game after it would run fast.
  tap({10, 10});
  tapText(words().IntoTheNewChapter);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scheduler.timeScale(), 1);
  EXPECT_THAT(texts(), IsEmpty());
}

// The first press has lapsed after 3 s, and Menu does not count as a press of Back, so the next
// Back warns again. With channelExit set the confirming press calls it and the engine runs on;
// once it is emptied, the next press ends the engine.
TEST_F(PiecesTest, TheBackKeyExitsWhenPressedTwiceInTwoSeconds) {
  press(Key::Back);
  advance(3);
  press(Key::Menu);
  press(Key::Back);
  EXPECT_THAT(toasts(), ElementsAre(words().TwiceExitGame));
  advance(1);
  veskPublic.channelExit = count;
  press(Key::Back);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(engine().hasEnded());
  veskPublic.channelExit = {};
  press(Key::Back);
  EXPECT_TRUE(engine().hasEnded());
}

TEST_F(PiecesTest, TheBackKeysWarningIsSeenAboveTheCrawlAndTheChapterIntro) {
  const std::function<void()> covers[] = {[&] { navigator().openCrawl(); },
                                          [&] { veskPublic.mapAction(2, count); }};
  for (const auto& cover : covers) {
    cover();
    advance(2);
    veskPublic.showTips("a");
    press(Key::Back);
    advance(1);
    EXPECT_THAT(toasts(), ElementsAre("a", words().TwiceExitGame));
    EXPECT_EQ(texts().back(), words().TwiceExitGame) << "drawn last, so on top";
    EXPECT_GT(byText("a").worldBox().minY(), byText(words().TwiceExitGame).worldBox().maxY());
    // Three seconds let the toasts go and the warning lapse, so Back in the second round warns
    // instead of exiting.
    advance(3);
    game().ui.wizard.removeAllChildren();
  }
  EXPECT_FALSE(engine().hasEnded());
}

class Page : public Screen {
 public:
  Page(const Context& context, const std::string& title, const Callback& onTap) : Screen(context) {
    // The copies are needed because the constructor's reference parameters are gone by the time
    // the slide calls this.
    const auto next = [=]() -> Handle<> { return open<Page>(context, title + "+", onTap).root; };
    addFrame({.title = title, .onBack = [=, this] { slideTo(Side::Left, next); }});
    veskPublic.normalBtn(root, sys.center, "", onTap);
    listen<Vesk_Events::UpdateInfos>(root, onTap);
  }
};

// Two swipes must give one slide, or the title would gain a second "+". Both pages are built
// alike, so equal counts of nodes, actions and handlers mean that the old page took all of its own
// along.
TEST_F(PiecesTest, ASlideBlocksTouchesAndLeavesNothingBehind) {
  Screen::open<Page>(context(), "A", count);
  const auto before = std::tuple(nodeCount(), actionCount(), game().bus.handlerCount());
  swipeLeft();
  swipeRight();
  // One frame short of 0.25 s the slide is about half done: "A" has moved from 320 to 640 and "A+"
  // has come in from the left to 0.
  advance(0.25 - frameSeconds);
  EXPECT_NEAR(byText("A").worldBox().center().x, 640, 1);
  EXPECT_NEAR(byText("A+").worldBox().center().x, 0, 1);
  tap({10, 480});
  advance(0.3);
  EXPECT_THAT(texts(), ElementsAre("A+"));
  EXPECT_EQ(std::tuple(nodeCount(), actionCount(), game().bus.handlerCount()), before);
  EXPECT_EQ(calls, 0);
  // One call comes from the event and one from the tap; a handler left by the old page would make
  // it 3.
  context().updateInfos("");
  tap({320, 480});
  EXPECT_EQ(calls, 2);
}

TEST_F(PiecesTest, ARowListKeepsItsPlaceWhenRowsChange) {
  RowList& list = veskPublic.addRowList(bg, 100);
  for (int row = 0; row < 10; ++row) list.addRow();
  EXPECT_EQ(list.rows().front()->worldBox().maxY(), 820);
  // Scrolled by 150, the first row's top goes from 820 to 970, and an eleventh row must not move
  // it. Clearing takes the list back to its start.
  list.setOffset(list.minOffset() + 150);
  list.addRow();
  EXPECT_EQ(list.rows().front()->worldBox().maxY(), 970);
  list.clear();
  EXPECT_EQ(list.addRow().worldBox().maxY(), 820);
}

}  // namespace
}  // namespace vesk
