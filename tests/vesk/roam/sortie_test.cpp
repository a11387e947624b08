/*
 * Checks what a sortie keeps from its beginning to its end: the refill on a first visit, the bag,
 * the troops, the squad's cell and the places used on the way. Many tests change the saved state
 * directly, then reopen the map or restart the game and look at what has been restored. The later
 * ones follow how used places come back and what the end of a chain changes on the map.
 */
#include "vesk/roam/roam_test.h"

namespace vesk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Sortie = RoamTest;

TEST_F(Sortie, AFirstVisitRefillsAndTellsTheChapterBeforeTheMap) {
  setSquad(*this, {{"recruit", 2}});
  // Goes through the navigator itself, so that the loading picture and the chapter's text can be
  // seen on the way to the map.
  navigator().openMap(2);
  EXPECT_THAT(findFrames("loading.png"), testing::SizeIs(1));
  waitForText(words().IntoTheNewChapter);
  EXPECT_FALSE(findKey("map"));
  EXPECT_THAT(sounds().music, IsEmpty());
  tapText(words().IntoTheNewChapter);
  EXPECT_TRUE(showsText("10/10"));
  EXPECT_EQ(save.row("select num from arms"), "10");
  EXPECT_THAT(sounds().music, ElementsAre("Desert"));
}

TEST_F(Sortie, TheStartPlaceBringsTheBagHome) {
  openMap(*this, 2);
  temp().item = {{"money", 10}, {"transfer", 2}};
  // Coming home by the start drops the return point as well; the saved state must be entirely
  // empty afterwards.
  temp().ToTransfer = MapPosition{2, 1, 1};
  walk(*this, "ud");
  EXPECT_FALSE(findKey("map"));
  EXPECT_EQ(save.item("money"), 10);
  EXPECT_EQ(save.item("transfer"), 2);
  restart();
  EXPECT_EQ(temp(), SortieState{});
}

TEST_F(Sortie, ADefeatKeepsOnlyWhatCannotBeDropped) {
  openMap(*this, 2);
  temp().item = {{"money", 10}, {"stargem", 1}};
  sortie().end(SortieModel::Keep::UndroppableOnly);
  EXPECT_EQ(save.item("money"), 0);
  EXPECT_EQ(save.item("stargem"), 1);
}

// Each unit resumes with the larger of its counts: the recruits with the 8 they had on arrival at
// "T" instead of 0, the marines with their present 5 instead of 2.
TEST_F(Sortie, ResumesOnItsCellWithTheTroopsOfTheArrivalAndLosesNoRefill) {
  setSquad(*this, {{"recruit", 8}, {"marines", 2}});
  openMap(*this, 2);
  walk(*this, "r");
  setSquad(*this, {{"recruit", 0}, {"marines", 5}});
  occupy(*this, 2, {"A1"});
  restart();
  answer = PortEntry::Opened;
  // The unfinished sortie takes precedence over the city: the map comes back and "T" is entered a
  // second time.
  EXPECT_FALSE(navigator().openCity());
  advance(1);
  EXPECT_THAT(entered, ElementsAre("T", "T"));
  EXPECT_TRUE(roam().isMoveLock());
  EXPECT_THAT(save.rows("select num from arms order by num"), ElementsAre("5", "8"));
  EXPECT_EQ(sortie().heros, (UnitStacks{{"recruit", 8}, {"marines", 5}}));
}

TEST_F(Sortie, ACellThatIsNotOfThisMapFallsBackToTheStart) {
  // In turn: a column past the 7th, a row before the 1st, another map's id, the start itself, and
  // no map id at all, which is accepted with its cell.
  const std::tuple<std::optional<int>, Cell, Cell> cases[] = {{2, {8, 1}, {4, 4}},
                                                              {2, {1, 0}, {4, 4}},
                                                              {3, {1, 3}, {4, 4}},
                                                              {2, {4, 4}, {4, 4}},
                                                              {{}, {1, 3}, {1, 3}}};
  for (const auto& [mapId, saved, expected] : cases) {
    temp() = {.m_MapId = mapId, .m_HeroX = saved.x, .m_HeroY = saved.y};
    openMap(*this, 2);
    EXPECT_EQ(sortie().cell, expected);
    EXPECT_FALSE(roam().isMoveLock());
  }
  // The squad stands on (1, 3) after the last case, so an unusable return point does move it, back
  // to the start. Being put there does not enter the start.
  for (const MapPosition point : {MapPosition{3, 1, 1}, MapPosition{2, 9, 9}}) {
    temp().ToTransfer = point;
    roam().returnToTransfer();
    advance(0.2);
    EXPECT_EQ(sortie().cell, (Cell{4, 4}));
  }
  EXPECT_THAT(entered, IsEmpty());
}

using Places = RoamTest;

TEST_F(Places, MinesAndSupplyStationsAreUsedOnceASortieAndAShopSellsOut) {
  openMap(*this, 2);
  occupy(*this, 2, {"A1", "P"});
  EXPECT_EQ(sortie().isShowPort(port("P")).portPic, "space.png");
  for (const auto& [code, pic] :
       {std::pair{"A1", "map_device.png"}, {"P", "occupysupplystation.png"}}) {
    sortie().markUsed(port(code));
    EXPECT_TRUE(sortie().isShowPort(port(code)).CanNotEnter);
    EXPECT_EQ(sortie().isShowPort(port(code)).portPic, pic);
    // Ending the sortie clears the marks, so both places can be entered again.
    sortie().end();
    EXPECT_FALSE(sortie().isShowPort(port(code)).CanNotEnter);
  }
  playerData().sqliteUpdateMapPort(2, "E4", {.isClose = true}, true);
  EXPECT_TRUE(roam().isShowPort(port("E4")).isClose);
  EXPECT_EQ(drawn("E4"), 0);
}

// Used at a count of 5, the monster is still away at 8 and back at 9.
TEST_F(Places, AWanderingMonsterIsBackAfterThreeMoreEntries) {
  openMap(*this, 2);
  sortie().InPortNum = 5;
  sortie().markUsed(port("W"));
  for (const int count : {6, 8, 9}) {
    sortie().InPortNum = count;
    EXPECT_EQ(roam().isShowPort(port("W")).CanNotEnter, count < 9);
  }
  openMap(*this, 2);
  // After reopening, the count is 8, one short of the return, so entering the tower on the right
  // is enough.
  EXPECT_EQ(sortie().InPortNum, 8);
  EXPECT_TRUE(roam().isShowPort(port("W")).CanNotEnter);
  walk(*this, "r");
  EXPECT_FALSE(roam().isShowPort(port("W")).CanNotEnter);
}

TEST_F(Places, ATowerIsBackAfterTenMinutesAlsoAcrossARestart) {
  openMap(*this, 2);
  sortie().markUsed(port("T"));
  EXPECT_TRUE(roam().isShowPort(port("T")).CanNotEnter);
  // 596 seconds and the first 2 stay below the 600 of ten minutes; the next 2 bring the tower back
  // without any step.
  clock.advance(596);
  restart();
  openMap(*this, 2);
  advance(2);
  EXPECT_EQ(drawn("T"), 0);
  advance(2);
  EXPECT_EQ(drawn("T"), 1);
  // A mark without a time does not keep the tower closed.
  temp().port["T"].time.reset();
  EXPECT_FALSE(roam().isShowPort(port("T")).CanNotEnter);
}

// The end at "P" adds to neither honor. The win at "W" counts for "War" but lights no fire, and
// the one at "A1" counts for both and burns.
TEST_F(Places, AChainsEndCountsHonorsAndBurnsOnlyAfterAWin) {
  openMap(*this, 2);
  endChain("P", "first");
  endChain("W");
  EXPECT_FALSE(findKey("fire"));
  EXPECT_EQ(honor("Mine") + "|" + honor("War"), "|1");
  endChain("A1");
  EXPECT_EQ(honor("Mine") + "|" + honor("War"), "1|2");
  EXPECT_TRUE(findKey("fire", &byKey("place A1")));
  EXPECT_THAT(findFrames("map_device.png", &byKey("mapLayer")), testing::SizeIs(1));
  EXPECT_EQ(figure("completed"), "40%");
  advance(3);
  EXPECT_FALSE(findKey("fire"));
}

TEST_F(Places, AnOpenedGateIsShownFadesOnAllItsCellsAndLetsTheSquadThrough) {
  openMap(*this, 2);
  walk(*this, "ulu");
  endChain("E17", "first");
  advance(0.6);
  // (155, 279) is the middle of cell (3, 1), the first of the gate's two cells. The view goes
  // there and its fog is opened on all four corners before the gate fades.
  EXPECT_LT((byKey("mapLayer").toWorld({155, 279}) - game().sys.center).length(), 0.01);
  EXPECT_EQ(save.row("select * from map2 where id = 3"), "3|2|1|4|8");
  EXPECT_EQ(drawn("X"), 2);
  advance(1.1);
  EXPECT_EQ(drawn("X"), 0);
  EXPECT_FALSE(findKey("wizardMask")) << "there is no transfer button to point at yet";

  // The first tap may only bring the view back to the squad. Had it stepped already, the second
  // would stop at the top edge, so the squad ends on (3, 1) either way.
  walk(*this, "u");
  advance(0.5);
  walk(*this, "u");
  EXPECT_EQ(sortie().cell, (Cell{3, 1}));
  EXPECT_THAT(entered, ElementsAre("A1"));

  EXPECT_EQ(drawn("N"), 0);
  // The fire burns at "N", the place that has just appeared, although "first" is not a win.
  endChain("E4", "first");
  EXPECT_TRUE(findKey("fire", &byKey("place N")));
}

}  // namespace
}  // namespace vesk::test
