/*
 * Plays the new-player wizard against a staged game and its save. A test sets a step, builds a
 * screen of keyed buttons, hands that screen to the guide and then reads back what the player
 * would notice: glares, texts, the corner buttons and the tutorial lock. The guide's own step
 * lives in the setting table, apart from the older step kept in the player record, and one test
 * covers the passage from one to the other. The remaining tests drive the mask, the robot's
 * dialogue and the opening crawl, which ends on the hub with the first lesson glaring.
 */
#include <gmock/gmock.h>

#include "support/stage.h"

namespace vesk {
namespace {

using enum WizardStep;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;
using Keys = std::vector<std::string>;

class WizardTest : public testing::Test, public test::Stage {
 protected:
  // A screen of these buttons alone; a "*" in front gives one a red dot.
  void build(const Keys& keys) {
    // The lookup is emptied together with the screen, so a later find cannot hand back a button
    // that has just been removed.
    game().ui.bg.removeAllChildren();
    buttons = {};
    for (int y = 100; const std::string& key : keys) {
      // The step of 80 comes before the use, so the buttons stand at y 180, 260, 340 and so on.
      // Tests that touch by position rely on this.
      MyBtnClass& button =
          game().veskPublic.normalBtn(game().ui.bg, {320, y += 80}, "", [&] { ++taps; });
      if (key.starts_with('*')) game().veskPublic.addRedDot(button);
      // The bool counts as 0 or 1 here, so "*city1" is filed as "city1" and "city1" stays whole.
      buttons.add(key.substr(key.starts_with('*')), button);
    }
  }
  // A glare is a child of the button it marks, so the parent's key tells which button glares. Two
  // glares on one button would give its key twice.
  Keys glaring() {
    Keys keys;
    for (Node* glare : findAll([](Node& node) { return node.key() == "glare"; })) {
      keys.push_back(glare->parent()->key());
    }
    return keys;
  }
  std::string savedStep() {
    return save.row("SELECT num, isHave FROM setting WHERE id = 'new_wizard_mgr'");
  }
  NewWizardMgr& guide() { return game().new_wizard_mgr; }

  WizardButtons buttons;
  int taps = 0;
};

// One call to city may pass several steps. From Build, a city1 without a red dot passes the first
// step and a city4 without one passes the second, so the row ends at "3|true". With city4 absent
// the guide waits at "2|true", with no text or glare and both corners in use. The last two rows
// both save "8|false", but the closing text and glare come just on the move into Finished, not
// when the guide starts there.
TEST_F(WizardTest, TheHubShowsTheFirstStepThatDoesNotPass) {
  const struct {
    WizardStep from;
    Keys sections;
    const char* saved;
    Keys glaring;
    Keys corners;
    std::string text;
  } cases[] = {
      {Build, {"*city1"}, "1|true", {"city1"}, {}, words().wizard_3},
      {Build, {"city1"}, "2|true", {}, {"cityleftBtn", "cityrightBtn"}, ""},
      {Build, {"city1", "*city4"}, "2|true", {"city4"}, {}, words().wizard_4},
      {Build, {"city1", "city4"}, "3|true", {"cityleftBtn"}, {"cityleftBtn"}, words().wizard_5},
      {BuildAgain, {"*city1"}, "4|true", {"city1"}, {}, words().wizard_8},
      {BuildAgain,
       {"city1", "*cityrightBtn"},
       "5|true",
       {"cityrightBtn"},
       {"cityrightBtn"},
       words().wizard_9},
      {Mining, {"*city3"}, "6|true", {"city3"}, {}, words().wizard_10},
      {Mining, {"city3", "*city4"}, "7|true", {"city4"}, {}, words().wizard_11},
      {Mining,
       {"city3", "city4"},
       "8|false",
       {"cityleftBtn"},
       {"cityleftBtn", "cityrightBtn"},
       words().wizard_12},
      {Finished, {"*city1"}, "8|false", {}, {"cityleftBtn", "cityrightBtn"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved + c.text);
    setStep(c.from);
    Keys keys{"cityleftBtn", "cityrightBtn"};
    keys.insert(keys.end(), c.sections.begin(), c.sections.end());
    build(keys);
    guide().city(buttons);
    frame();
    Keys corners;
    for (const char* key : {"cityleftBtn", "cityrightBtn"}) {
      // A corner is left out of the list only when it is both hidden and disabled, so one half of
      // that state alone fails the row.
      if (buttons.find(key)->isVisible() || buttons.find(key)->isEnable()) corners.push_back(key);
    }
    EXPECT_EQ(savedStep(), c.saved);
    EXPECT_EQ(glaring(), c.glaring);
    EXPECT_EQ(corners, c.corners);
    EXPECT_EQ(texts(), c.text.empty() ? Keys{} : Keys{c.text});
    EXPECT_EQ(game().sys.isTutorialLocked(), guide().step() != Finished);
    EXPECT_EQ(game().wizard_mgr.isEnd, guide().step() == Finished);
  }
}

TEST_F(WizardTest, TheFirstSortieNeedsAllFourPlacesAndItsTextIsSaidOnceARun) {
  setStep(FirstSortie);
  const auto returnToHub = [&] {
    // The red dot on city1 keeps BuildAgain from passing at once, so the final check meets that
    // step and not the one after it.
    build({"cityleftBtn", "cityrightBtn", "*city1"});
    guide().city(buttons);
    frame();
  };
  // Three of the four places are taken here. C1 is held back until the end, so the step has to
  // stay where it is until then.
  for (const char* place : {"T1", "A1", "B1"}) playerData().sqliteUpdateMapPort(1, place, {}, true);
  returnToHub();
  EXPECT_THAT(texts(), ElementsAre(words().wizard_5));
  returnToHub();
  EXPECT_THAT(texts(), IsEmpty());

  reenter();
  returnToHub();
  // The text stands for 10 seconds plus 0.05 for each unit of its size: a size of 60 gives 13
  // seconds. It must still be there at that moment and be gone half a second later.
  advance(10 + 0.05 * static_cast<double>(words().wizard_5.size()));
  EXPECT_THAT(texts(), ElementsAre(words().wizard_5));
  advance(0.5);
  EXPECT_THAT(texts(), IsEmpty());

  playerData().sqliteUpdateMapPort(1, "C1", {}, true);
  returnToHub();
  EXPECT_EQ(guide().step(), BuildAgain);
}

TEST_F(WizardTest, AListPointsAtItsWorkAndThenAtTheWayOut) {
  setStep(Mining);
  build({"miningUIClose", "*a", "*b", "c"});
  guide().basic(buttons);
  EXPECT_THAT(glaring(), IsEmpty());
  for (const Keys& left : {Keys{"a", "b"}, {"b"}, {"miningUIClose"}}) {
    // The second call checks that pointing again adds no second glare, as a repeated key would
    // fail the match.
    guide().miningUI(buttons);
    guide().miningUI(buttons);
    EXPECT_THAT(glaring(), UnorderedElementsAreArray(left));
    // Hiding a glare counts as having dealt with that button. The list shrinks from a and b to b,
    // and then the close button takes over; c has no red dot and is never pointed at.
    buttons.find(left.front())->hideGlare();
  }
}

TEST_F(WizardTest, TheFortressPointsAtTheSortieUntilMapTwoIsKnown) {
  for (const auto& [step, glares] : {std::pair(FirstSortie, 1u), {Mining, 0u}, {Finished, 1u}}) {
    setStep(step);
    build({"castleBattling"});
    guide().castle(buttons);
    EXPECT_EQ(glaring().size(), glares);
  }
  // The bare index is enough to make map 2 known. The step is still Finished, which glared in the
  // loop above, so the missing glare can come only from this entry.
  playerData().mapPort[2];
  build({"castleBattling"});
  guide().castle(buttons);
  EXPECT_THAT(glaring(), IsEmpty());
}

TEST_F(WizardTest, ASaveOfTheOlderGuideIsCarriedOverOnce) {
  const struct {
    int stored;                    // the older guide's step
    std::optional<WizardStep> at;  // this guide's stored step
    int carried;                   // the older step after each entry
    const char* saved;             // this guide's row after each entry
  } cases[] = {
      {0, {}, 1, "1|true"},
      {1, {}, 1, "1|true"},
      {2, {}, 1, "1|true"},
      {11, {}, 10, "1|true"},
      {12, {}, 11, "8|false"},
      {5, FirstSortie, 5, "3|true"},
      {-21, FirstSortie, 1, "3|true"},  // lowered at each entry by earlier builds
  };
  // Three entries show that the carrying over happens once. A stored 11 becomes 10 at the first
  // entry and must stay 10, where a repeat would lower it again. Where this guide already has a
  // row, that row wins: a stored 5 stays 5 and the step remains FirstSortie.
  for (const auto& [stored, at, carried, saved] : cases) {
    SCOPED_TRACE(stored);
    playerData().player.wizard.city = stored;
    playerData().sqliteUpdatePlayer();
    save.execute("DELETE FROM setting WHERE id = 'new_wizard_mgr'");
    if (at) saveWizardStep(playerData(), *at);
    for (int entry = 0; entry < 3; ++entry) {
      reenter();
      playerData().sqliteUpdatePlayer();  // as play stores the record
      EXPECT_EQ(playerData().player.wizard.city, carried);
      EXPECT_EQ(save.player("$.wizard.city.id"), std::to_string(carried));
      EXPECT_EQ(savedStep(), saved);
      EXPECT_EQ(game().sys.isTutorialLocked(), std::string_view(saved) != "8|false");
    }
  }
}

TEST_F(WizardTest, TheMaskLetsOnlyItsTargetBeTouched) {
  auto& bus = game().bus;
  build({"a", "b"});
  Node& round = game().xui.addNode(game().ui.bg, {320, 515}, {70, 70});
  const Node& box = game().wizard_mgr.showDialogue("Tap it");
  bus.fire<Vesk_Events::wizardMask>({});
  EXPECT_FALSE(game().sys.isTutorialLocked());
  bus.fire<Vesk_Events::wizardMask>({&round});
  EXPECT_EQ(box.position().y, 280);
  EXPECT_THAT(findFrames("guangquan.png"), testing::Not(IsEmpty()));

  // A new target replaces the previous one: a single child is left under ui.wizard and the
  // guangquan.png frames shown for the round node are gone.
  bus.fire<Vesk_Events::wizardMask>({buttons.find("b")});
  EXPECT_EQ(game().ui.wizard.children().size(), 1u);
  EXPECT_THAT(findFrames("guangquan.png"), IsEmpty());
  tapKey("a");
  // This drag ends on b, which stands at y 260, but begins beside it, so it must not count as a
  // tap.
  drag({20, 260}, {320, 260});
  EXPECT_EQ(taps, 0);
  tapKey("b");
  EXPECT_EQ(taps, 1);

  // A plain close lifts the mask, so a can be tapped again, and leaves the tutorial locked. Only
  // the close with isEnd unlocks it, hides the box and saves the end.
  bus.fire<Vesk_Events::wizardClose>({});
  tapKey("a");
  EXPECT_EQ(taps, 2);
  EXPECT_TRUE(game().sys.isTutorialLocked());
  bus.fire<Vesk_Events::wizardClose>({.isEnd = true});
  EXPECT_FALSE(game().sys.isTutorialLocked());
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(save.player("$.wizard.isEnd"), "1");
}

TEST_F(WizardTest, ANewTextReplacesTheRobotsLast) {
  // The two callbacks add different amounts, so a sum of 10 shows that the replaced text's
  // callback never ran; 11 would mean both did.
  game().wizard_mgr.showDialogue("one", [&] { taps += 1; });
  game().wizard_mgr.showDialogue("two", [&] { taps += 10; });
  advance(1);
  EXPECT_THAT(texts(), ElementsAre("two"));
  EXPECT_EQ(taps, 10);
}

TEST_F(WizardTest, TheCrawlLeadsThroughItsButtonsToTheHub) {
  setStep(Build);
  const Scheduler& scheduler = engine().scheduler();
  navigator().openCrawl();
  tap({10, 10});
  EXPECT_EQ(scheduler.timeScale(), 3);
  waitForText(words().OpenPower);
  EXPECT_THAT(sounds().effects, ElementsAre("titles1", "titles2", "titles3"));
  EXPECT_EQ(byText(words().wizardTxt1).worldBox().maxY(), 880);
  EXPECT_NEAR(byText(words().wizardTxt2).worldBox().maxY(),
              byText(words().wizardTxt1).worldBox().minY(), 0.01);

  tapText(words().OpenPower);
  EXPECT_EQ(scheduler.timeScale(), 1);
  EXPECT_THAT(texts(), ElementsAre(words().wizardTxt4));
  waitForText(words().OpenRobot);
  tapText(words().OpenRobot);
  tap({10, 10});
  EXPECT_THAT(texts(), ElementsAre(words().wizardTxt5));

  waitForKey("crawlEnd");
  // The speed is raised by hand so that the check below proves that leaving the crawl sets it back
  // to 1.
  engine().scheduler().setTimeScale(3);
  tap({10, 10});
  EXPECT_EQ(scheduler.timeScale(), 1);
  EXPECT_FALSE(findKey("crawl"));
  EXPECT_FALSE(showsText(words().wizardTxt5));
  EXPECT_TRUE(findKey("glare", &byKey("city1")));
}

}  // namespace
}  // namespace vesk
