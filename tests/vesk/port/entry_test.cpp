/*
 * Checks how a squad gets into a place: which kinds show a page first, which start their chain on
 * arrival, and which let the squad walk on. The place stands in column 3 of a small test map; the
 * squad arrives from column 2 and can go on to column 4. A first visit runs the chain named first
 * in placeOf, and once the place is taken the second one runs. Other tests refuse the write that
 * stores a step and expect everything that the step set off to be undone with it, then repeat the
 * step with writes allowed.
 */
#include "base/sqlite.h"
#include "place_fixture.h"

namespace vesk::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// The two finds give different amounts, so the bag tells which chains ran: 4 + 1 = 5 for First and
// then Again, 1 + 1 = 2 for Again twice.
const std::string kFinds = R"(
  "1": {"type": "item", "name": "First", "nextid": "0", "item": {"gas": 4}},
  "2": {"type": "item", "name": "Again", "nextid": "0", "item": {"gas": 1}})";

struct Case {
  std::string type;
  bool hasScreen = true;
  // The name of the find that the first visit gives; "Again" stands for a place that runs its
  // second chain from the start.
  std::string firstChain = "First";
};

class PlaceType : public PlaceTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PlaceType, RunsItsChainAndThenItsOccupiedChainAtOnce) {
  build(placeOf(GetParam().type, "1", "2"), kFinds);
  arrive();
  if (GetParam().hasScreen) {
    EXPECT_THAT(textsOf("place"),
                UnorderedElementsAre("Depot", "Crates.", "Guarded!", "Enter", "leave"));
    choose("place", "leave");
    // Leaving the page is not a visit: nothing is stored, and the next arrival still gets the
    // first chain.
    EXPECT_EQ(savedPlace(), "");
    comeAgain();
    choose("place", "Enter");
  }
  EXPECT_THAT(textsOf("item"), Contains(GetParam().firstChain));
  choose("item", "Confirm");
  EXPECT_EQ(savedPlace(), "true");
  EXPECT_EQ(savedPlace("Other"), R"({"Other":"Other"})");

  comeAgain();
  EXPECT_THAT(textsOf("item"), Contains("Again"));
  EXPECT_EQ(savedBag("gas"), GetParam().firstChain == "First" ? "5" : "2");
}

INSTANTIATE_TEST_SUITE_P(Each, PlaceType,
                         ::testing::Values(Case{"Normalplace"}, Case{"Taskplace"},
                                           Case{"BOSSplace"}, Case{"Crystalplace"},
                                           Case{"Gaslplace"}, Case{"ToEventplace", false},
                                           Case{"Transfer station", false, "Again"}));

TEST_F(PlaceTest, ClearedPlacesSceneryAndNoticesLetTheSquadPass) {
  // Taken before the loop, so the plain places are met as cleared ones. B is not taken, so the
  // place that is shown only with B stays hidden.
  occupy(*this, 2, {"A1"});
  for (const std::string& place :
       {placeOf("Normalplace"), placeOf("Normalplace", "0", "1"), placeOf("", "", ""),
        placeOf("Normalplace", "1", "1") + R"(, "showConditions": {"B": 1})",
        placeOf("tipsplace", "", "")}) {
    playerData().player.temp = {};
    game().roam->closeMap(true);
    build(place, kFinds);
    arrive();
    // Compares a count with a truth value: exactly one message for the notice, none for the
    // others.
    EXPECT_EQ(toasts().size(), place.find("tipsplace") != std::string::npos) << place;
    advance(0.6);
    walk(*this, "r");
    // One more step works only if the arrival neither opened a page nor left the map locked.
    EXPECT_EQ(column(), 4) << place;
  }
}

// The step did not happen, so neither did the entry: the squad comes back, and no page stays.
TEST_F(PlaceTest, AnUndoneArrivalLeavesNoPlaceOpen) {
  build(placeOf("Normalplace"), "");
  save.refuseWrites("player");
  arrive();
  EXPECT_THAT(toasts(), ElementsAre(words().SaveFailed));
  EXPECT_THAT(log.takeErrors(), ::testing::Each(::testing::HasSubstr("refused")));
  EXPECT_EQ(findKey("place"), nullptr);
  // Back in the column that the step came from, so that the same step can be tried again.
  EXPECT_EQ(column(), 2);

  save.allowWrites("player");
  advance(0.6);
  arrive();
  EXPECT_THAT(textsOf("place"), Contains("Enter"));
  EXPECT_EQ(save.player("$.temp.m_HeroX"), "3");
}

// A place whose chain starts at once: the file refuses the arrival, which did not happen, and
// nor did its chain. Its page closes, its reward leaves, the squad is back on the cell before,
// and the next step gives the reward once. A locked file keeps the arrival and its page.
TEST_F(PlaceTest, AnUndoneArrivalCutsOffTheChainThatItStarted) {
  for (const bool isLocked : {false, true}) {
    SCOPED_TRACE(isLocked ? "locked" : "refused");
    save.execute("DELETE FROM mapPort");
    playerData().player.temp = {};
    playerData().sqliteUpdatePlayer();
    reenter();
    build(placeOf("ToEventplace", "1", "2"), kFinds);
    if (isLocked) {
      // The lock ends with this block, so the Confirm further down can write again.
      sql::Database other(playerData().dbPath());
      const sql::Transaction lock(other);
      arrive();
    } else {
      save.refuseWrites("player");
      arrive();
    }
    EXPECT_THAT(toasts(), Contains(::testing::HasSubstr(words().SaveFailed)));
    EXPECT_THAT(log.takeErrors(), Not(::testing::IsEmpty()));
    EXPECT_EQ(findKey("item") != nullptr, isLocked);
    EXPECT_EQ(column(), isLocked ? 3 : 2);
    // The chain gave its 4 gas during the arrival. A refused step must take them back, or the
    // repeated one would give 8.
    EXPECT_EQ(playerData().getItemTempNum("gas"), isLocked ? 4 : 0);
    if (!isLocked) {
      save.allowWrites("player");
      advance(0.6);
      arrive();
      EXPECT_THAT(textsOf("item"), Contains("First"));
    }
    // Both cases meet here: the locked one confirms the page that stayed, the refused one the page
    // of its second arrival.
    choose("item", "Confirm");
    EXPECT_EQ(savedPlace(), "true");
    EXPECT_EQ(savedBag("gas"), "4");
    EXPECT_EQ(save.player("$.temp.m_HeroX"), "3");
  }
}

// The ambush and the way back are undone with the arrival that met them: no battle, the
// wanderer still waits, and the return point is still there.
TEST_F(PlaceTest, AnUndoneArrivalMeetsNoAmbushAndTakesNoWayBack) {
  for (const bool isAmbush : {true, false}) {
    SCOPED_TRACE(isAmbush ? "ambush" : "way back");
    playerData().player.temp = {};
    // The way back leads to column 5 of map 2. It is saved before the game starts again, so the
    // restarted game knows it.
    if (!isAmbush) playerData().player.temp.ToTransfer = MapPosition{2, 5, 1};
    playerData().sqliteUpdatePlayer();
    reenter();
    build(isAmbush ? placeOf("WOW") : placeOf("ToTransfer", "", ""),
          R"("1": {"type": "battle", "nextid": "0", "monsterid": "mite"})");
    save.refuseWrites("player");
    arrive();
    advance(1);
    EXPECT_THAT(toasts(), ElementsAre(words().SaveFailed));
    EXPECT_THAT(log.takeErrors(), ::testing::Each(::testing::HasSubstr("refused")));
    EXPECT_FALSE(findKey("battle"));
    EXPECT_TRUE(findFrames("wow.png").empty());
    EXPECT_EQ(column(), 2);
    // The return point must survive the undone step, because a successful one uses it up.
    EXPECT_EQ(playerData().player.temp.ToTransfer.has_value(), !isAmbush);
    EXPECT_FALSE(game().roam->isMoveLock());

    save.allowWrites("player");
    arrive();
    if (isAmbush) {
      waitForKey("battle");
      continue;
    }
    advance(0.6);
    EXPECT_EQ(column(), 5);
    EXPECT_EQ(save.player("$.temp.m_HeroX"), "5");
    EXPECT_EQ(save.player("$.temp.ToTransfer"), "");
  }
}

TEST_F(PlaceTest, ConditionsAreListedThenKeysComeFromTheBagFirst) {
  build(placeOf("Taskplace", "1", "1") + R"(, "desc1": "Empty.", "portConditions": {"B": 1},
        "itemConditions": {"KroganKEY": 3, "tavernPass": 1})",
        kFinds);
  arrive();
  EXPECT_THAT(textsOf("conditions"),
              ElementsAre("Depot", "leave", "Crates.", "Guarded!", "First take 'Beacon'",
                          "Requires item 'Summoning Gem'", "Requires item 'Tavern Token'"));
  choose("conditions", "leave");

  occupy(*this, 2, {"B"});
  setItems({{"KroganKEY", 4}, {"tavernPass", 1}});
  playerData().addItemTemp("KroganKEY", 1);
  comeAgain();
  // The keys, the token and the entry go into a single commit, so a failure cannot take payment
  // for a place that was not entered.
  const unsigned commits = save.commits();
  choose("place", "Enter");
  EXPECT_EQ(save.commits(), commits + 1);
  // Of the three keys one comes from the bag, which leaves 0 there, and two from the inventory,
  // which leaves 4 - 2 = 2.
  EXPECT_EQ(savedBag("KroganKEY"), "0");
  EXPECT_EQ(save.item("KroganKEY"), 2);
  EXPECT_EQ(save.row("SELECT num, isShowCity FROM item WHERE id = 'tavernPass'"), "1|false");
  choose("item", "Confirm");

  comeAgain();
  // A taken place shows its other description. Two keys are short of three, so they are asked for
  // again, while the beacon and the token are fulfilled and not listed.
  EXPECT_THAT(textsOf("conditions"),
              ElementsAre("Depot", "leave", "Empty.", "Requires item 'Summoning Gem'"));
}

TEST_F(PlaceTest, AJumpPadTakesNothingWhileItsKeyIsShortAndLaterMovesTheSquad) {
  build(placeOf("deliverytoport", "1", "2") + R"(, "itemConditions": {"KroganKEY": 2})",
        R"("1": {"type": "Result", "nextid": "0", "item": {"gas": 4}},
           "2": {"type": "deliverytoport", "nextid": "0", "triggleitem": "B"})");
  setItems({{"KroganKEY", 1}});
  arrive();
  choose("place", "Enter");
  // One key of two is not taken as part payment.
  EXPECT_EQ(save.item("KroganKEY"), 1);
  choose("conditions", "leave");

  setItems({{"KroganKEY", 4}});
  comeAgain();
  choose("place", "Enter");
  choose("result", "leave");
  EXPECT_EQ(savedBag("gas"), "");  // only a mine yields
  comeAgain();
  choose("jumpPad", "leave");
  comeAgain();
  tapKey("transfer");
  advance(0.3);
  EXPECT_EQ(save.player("$.temp.m_HeroX"), "5");
  // Paid once: 4 - 2 = 2. The later visits to the taken place took no further keys.
  EXPECT_EQ(save.item("KroganKEY"), 2);
  EXPECT_FALSE(game().roam->isMoveLock());
}

TEST_F(PlaceTest, ATowerClosesForTenMinutesOnceEntered) {
  build(placeOf("Tower", "1", "1"), kFinds);
  arrive();
  // Only Enter closes the tower. Leaving its page does not, as the next arrival shows.
  choose("place", "leave");
  comeAgain();
  choose("place", "Enter");
  // Allows for one second passing between the entry and this check.
  EXPECT_LE(clock.now() - std::stoll(save.player("$.temp.port.A1.time")), 1);
  choose("item", "Confirm");
  comeAgain();
  EXPECT_FALSE(findKey("place"));
  // The ten minutes in seconds, on the test's own clock, so nothing really waits.
  clock.advance(600);
  comeAgain();
  EXPECT_TRUE(findKey("place"));
}

TEST_F(PlaceTest, AWandererAttacksAtOnceAndReturnsAfterThreeEntries) {
  // Taken in advance, so the second chain runs and the monster is the gnat, not the mite.
  occupy(*this, 2, {"A1"});
  build(placeOf("WOW", "1", "2"), R"(
    "1": {"type": "battle", "nextid": "0", "monsterid": "mite"},
    "2": {"type": "battle", "nextid": "3", "monsterid": "gnat"},
    "3": {"type": "wingetitem", "nextid": "0"})");
  arrive();
  waitForKey("victory");
  EXPECT_THAT(textsOf("victory"), Contains("Gnat"));
  choose("victory", "Confirm");
  EXPECT_EQ(savedHonor("War"), "1");
  for (int entry = 1; entry <= 4; ++entry) {
    comeAgain();
    // The wanderer's picture is absent on the first three returns and is back on the fourth.
    EXPECT_EQ(findFrames("wow.png").size(), entry == 4) << entry;
  }
}

TEST_F(PlaceTest, TheBeaconLeadsToTheReturnPointAndTheStartHome) {
  playerData().player.temp.ToTransfer = MapPosition{2, 4, 1};
  build(placeOf("ToTransfer", "", ""), "");
  arrive();
  advance(0.6);
  EXPECT_EQ(save.player("$.temp.m_HeroX"), "4");
  // The return point serves once and is cleared by the move.
  EXPECT_EQ(save.player("$.temp.ToTransfer"), "");
  // From column 4 three steps lead to the start in column 1, where the squad leaves the map.
  walk(*this, "lll");
  EXPECT_FALSE(findKey("map"));
  EXPECT_EQ(save.player("$.temp.m_MapId"), "");
}

}  // namespace
}  // namespace vesk::test
