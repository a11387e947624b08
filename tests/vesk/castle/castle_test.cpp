/*
 * Plays through the fortress screen on a staged game: its column of buttons, recruiting, choosing
 * and refilling the squad, setting out, appointing a commander and claiming an honor. The Fortress
 * fixture fills the save first, and open() then builds the screen from it, so data that decides
 * the layout must be set before open() is called. The tests tap keys, let the clock run over
 * slides and toasts, and compare the screen with the file. Several also refuse or lock the file's
 * writes to see what remains in memory and on the screen.
 */
#include <gmock/gmock.h>

#include "base/sqlite.h"
#include "base/text.h"
#include "support/map_fixture.h"
#include "support/prepared_saves.h"
#include "support/stage.h"

namespace vesk {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class Fortress : public testing::Test, protected test::Stage {
 protected:
  // Recruits start at 5 of 20 and marines at a full 14, which gives the tests one unit to refill
  // and one that needs nothing.
  Fortress() {
    playerData().sqliteUpdateMapGetArmy("barracksb", 2);  // 20 recruits
    playerData().sqliteUpdateMapGetArmy("marinesb", 1);   // 14 marines
    playerData().sqliteUpdateMapGetArms("recruit", 5);
    playerData().sqliteUpdateMapGetArms("marines", 14);
  }

  void open() {
    // The old screen goes first, so that keys are found once and the new one is built from the
    // present save.
    castle.remove();
    castle = navigator().openCastle();
  }
  void slide() { advance(0.6); }
  std::string squad() { return save.player("$.hero.member"); }
  // Expects this toast to be the only one, then waits until it has gone; otherwise the next call
  // would find two.
  void expectToast(const std::string& text) {
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr(text)));
    advance(4);
  }

  // Turns false once its screen is gone, which the tests use to tell a closed fortress from one
  // that waits behind another screen.
  Handle<> castle;
};

TEST_F(Fortress, TheColumnGrowsWithTheSaveAndLeavesNoGaps) {
  open();
  EXPECT_THAT(sounds().effects, Contains("switch"));
  // Where the column begins while this is its only button. The talent button later takes this very
  // place and moves it 200 down.
  const Vec2 top = byKey("castleBattling").position();
  EXPECT_FALSE(findKey("castleCommander") || findKey("castleHonor") || findKey("castleArena"));

  setItems({{"stargem", 1}});
  open();
  EXPECT_EQ(byKey("castleTalenttrees").position(), top);
  EXPECT_EQ(byKey("castleBattling").position(), top - (Vec2{0, 200}));
  EXPECT_TRUE(findKey("castleArena") && button("castleTalenttrees").hasRedDot());
  tapKey("castleTalenttrees");
  EXPECT_FALSE(castle);
  advance(3);
  tapKey("back");
  advance(1);
  // The visit itself has cleared the dot; the star gem is still unspent.
  EXPECT_FALSE(button("castleTalenttrees").hasRedDot());
}

TEST_F(Fortress, RecruitingFallsBackToWhatIsAffordable) {
  ItemCounts stock = tables().arms.at("recruit").consume;
  // Pays for six recruits, fewer than the 15 places that are free.
  for (auto& [item, each] : stock) each *= 6;
  setItems(stock);
  open();
  tapKey("recruitrecruit");
  const Rect slider = byKey("slider").worldBox();
  // Pulled past the end on purpose: the count stops at the 15 free places, 20 less the 5 already
  // there.
  drag(slider.center(), {slider.maxX() + 100, slider.center().y});
  EXPECT_TRUE(showsText(" 15/15"));
  tapKey("buy");
  expectToast("insufficient");
  // The failed purchase takes nothing, but sets the slider to the six that can be paid for, so a
  // second tap on the same key succeeds.
  EXPECT_TRUE(showsText(" 6/15"));
  EXPECT_EQ(save.row("SELECT num FROM arms WHERE armsid = 'recruit'"), "5");

  const unsigned commits = save.commits();
  tapKey("buy");
  // Soldiers and payment belong to one commit; split in two, a failure between them could take the
  // price without giving the recruits.
  EXPECT_EQ(save.commits(), commits + 1);
  EXPECT_EQ(save.row("SELECT num FROM arms WHERE armsid = 'recruit'"), "11");
  for (const auto& [item, held] : stock) EXPECT_EQ(save.item(item), 0);
  EXPECT_FALSE(findKey("dialog"));
  EXPECT_EQ(byText("11/20").color(), colors::btn);

  tapKey("recruitmarines");
  EXPECT_TRUE(showsText(words().FullStarffed) && !findKey("buy"));
  // A tap that would move a working slider. With a full unit it stays at 14/14.
  tapKey("slider");
  EXPECT_TRUE(findText("14/14", &byKey("slider")));
  tapText(words().Exit);
  EXPECT_FALSE(findKey("dialog"));
}

TEST_F(Fortress, TheSliderCountsFromTheKnobsOuterEdgeAndReachesBeyondItsEnds) {
  playerData().sqliteUpdateMapGetArmy("barracksb", 6);
  open();
  tapKey("recruitrecruit");
  Node& slider = byKey("slider");
  // The taps build on one another. At 445 the touch is out of reach and the count stays at the 20
  // of the tap before, while 435 and -35 lie beyond the ends and still give the full 94 and 0.
  const std::pair<int, int> counts[] = {{100, 20}, {445, 20}, {435, 94},
                                        {300, 73}, {-35, 0},  {390, 94}};
  for (const auto& [x, count] : counts) {
    tap(slider.toWorld({x, 20}));
    EXPECT_THAT(texts(&slider), ElementsAre(" " + std::to_string(count) + "/94")) << x;
  }
}

TEST_F(Fortress, TheSquadIsChosenWithinItsSizeRefilledAndSentOut) {
  open();
  tapKey("castleBattling");
  expectToast(words().NoSoldiers);
  tapKey("squadmarines");
  tapKey("refill");
  expectToast(words().FullStarffed);
  // The squad holds one unit and the marines are in it, so this choice is refused and the squad
  // stays as it was.
  tapKey("squadrecruit");
  expectToast("1");
  EXPECT_EQ(squad(), R"([{"id":"marines","num":14}])");
  EXPECT_EQ(findFrames("squad_on.png").size(), 1U);
  EXPECT_EQ(logLines().back(), tables().arms.at("recruit").name + " " + words().notReady);

  // A second tap takes the marines out and frees the place.
  tapKey("squadmarines");
  tapKey("squadrecruit");
  EXPECT_TRUE(showsText(words().ExpeditionTeam + " 1/1"));
  EXPECT_EQ(byText("5/20").color(), colors::red);
  // The 15 missing recruits cost 5 diamonds together: 4 are refused, and of 6 one is left.
  setItems({{"diamond", 4}});
  tapKey("refill");
  expectToast("insufficient");
  setItems({{"diamond", 6}});
  tapKey("refill");
  EXPECT_EQ(save.item("diamond"), 1);
  EXPECT_EQ(save.row("SELECT num FROM arms WHERE armsid = 'recruit'"), "20");
  // The refill raises the soldiers in the fortress; the squad's saved copy still says 5.
  EXPECT_EQ(squad(), R"([{"id":"recruit","num":5}])");
  EXPECT_TRUE(showsText("20/20"));
  EXPECT_EQ(logLines().back(), words().SupplementarySoldiers);

  EXPECT_TRUE(button("castleBattling").hasRedDot() && findKey("glare", &byKey("castleBattling")));
  // A map of one cell replaces map 1, so the sortie ends in a known place whatever the real map
  // holds.
  useMap(*this, 1, R"({"tile": "map1.png", "music": "Desert", "terrain": [["S"]],
                       "port": {"S": {"type": "Start"}}, "event": {}, "monster": {}})");
  tapKey("castleBattling");
  waitForKey("map");
  EXPECT_FALSE(castle);
  EXPECT_EQ(playerData().player.mapid, 1);
  EXPECT_EQ(save.player("$.blink_port.castleBattling"), "1");
}

// A start that the file refused did not happen, and the fortress stays. One that waits for a busy
// file is kept: its map opens, and the file gets it with the next write, so no map is skipped.
TEST_F(Fortress, ASortieThatWaitsForTheFileOpensItsMapAndARefusedOneStaysHome) {
  useMap(*this, 1, R"({"tile": "map1.png", "music": "Desert", "terrain": [["S", "0"]],
                       "port": {"S": {"type": "Start"}}, "event": {}, "monster": {}})");
  setSquad(*this, {{"marines", 14}});
  open();
  save.refuseWrites("player");
  tapKey("castleBattling");
  EXPECT_THAT(log.takeErrors(), testing::Each(HasSubstr("refused")));
  expectToast(words().SaveFailed);
  EXPECT_TRUE(castle);
  EXPECT_FALSE(findKey("map"));
  // The refusal must be undone in memory as well; a map number kept here would make the next
  // sortie skip map 1.
  EXPECT_EQ(playerData().player.mapid, 0);
  EXPECT_EQ(save.player("$.mapid"), "0");
  save.allowWrites("player");
  advance(4);

  {
    // A second connection holds a transaction and thereby locks the file for the game. Both end
    // with the block, so the lock is gone before the map is awaited.
    sql::Database other(playerData().dbPath());
    const sql::Transaction lock(other);
    tapKey("castleBattling");
  }
  EXPECT_THAT(log.takeErrors(), Contains(HasSubstr("locked")));
  EXPECT_THAT(toasts(), ElementsAre(fillIn(words().SaveFailedBecause, words().SaveLocked)));
  waitForKey("map");
  EXPECT_FALSE(castle);
  EXPECT_EQ(game().roam->sortie.map().MapId, 1);
  EXPECT_EQ(playerData().player.mapid, 1);
  // Memory is ahead of the file at this point: 1 there, still 0 here. The step below makes the
  // next write, which carries the start along.
  EXPECT_EQ(save.player("$.mapid"), "0");
  advance(0.7);
  walk(*this, "r");
  EXPECT_EQ(save.player("$.mapid"), "1");
  EXPECT_EQ(save.player("$.temp.m_MapId"), "1");
}

// The story of a map seen for the first time covers every screen, but not what the file said.
TEST_F(Fortress, TheToastOfAStartThatWaitsForTheFileStandsAboveTheNewMapsStory) {
  test::prepareSave(playerData(), test::Progress::Early);
  open();
  {
    sql::Database other(playerData().dbPath());
    const sql::Transaction lock(other);
    tapKey("castleBattling");
  }
  EXPECT_THAT(log.takeErrors(), Contains(HasSubstr("locked")));
  waitForKey("chapter");
  // Both nodes come from one search, so their order in the result tells which of them lies on top.
  const std::vector<Node*> topmostFirst =
      findAll([](Node& node) { return node.key() == "toast" || node.key() == "chapter"; });
  ASSERT_EQ(topmostFirst.size(), 2U);
  EXPECT_EQ(topmostFirst.front()->key(), "toast");
  EXPECT_THAT(toasts(), ElementsAre(fillIn(words().SaveFailedBecause, words().SaveLocked)));
}

TEST_F(Fortress, AnAppointmentEmptiesTheSquadAndChangesTheFortressBehindIt) {
  for (const char* id : {"Baldwin", "Blake"}) playerData().sqliteUpdateCommander(id);
  open();
  tapKey("squadmarines");
  MyBtnClass& link = button("castleCommander");
  tap(link);
  slide();
  // Blake goes first. His appointment brings the honor notice; Baldwin's, made second, crosses no
  // new target and shows none.
  for (const std::string id : {"Blake", "Baldwin"}) {
    EXPECT_TRUE(link.hasRedDot() && button("commanderUI" + id).hasRedDot());
    tapKey("commanderUI" + id);
    const unsigned commits = save.commits();
    tapKey("confirm");
    // The appointment, the honor's count and the emptied squad share this one commit.
    EXPECT_EQ(save.commits(), commits + 1);
    EXPECT_EQ(findKey("popup") != nullptr, id == "Blake") << "the honor notice";
    EXPECT_EQ(findFrames("basic_complete.png").size(), 1U);
    advance(5);
  }
  // The two flags differ: issel marks the commander now in office, isselected stays with Blake
  // after he was replaced. The red dots go once both have had their turn.
  EXPECT_THAT(save.rows("SELECT id, issel, isselected FROM commander"),
              ElementsAre("Baldwin|true|true", "Blake|false|true"));
  EXPECT_EQ(save.row("SELECT id, num FROM honor"), "Commander|4");
  EXPECT_EQ(squad(), "[]");

  swipeLeft();
  slide();
  EXPECT_EQ(castle->position(), game().sys.center);
  EXPECT_FALSE(link.hasRedDot() || findKey("commanderUIBlake"));
  const std::string& name = tables().commanderConf.at("Baldwin").name;
  EXPECT_TRUE(showsText("Captain " + name) && showsText(words().ExpeditionTeam + " 0/2"));
  EXPECT_EQ(logLines().back(), "Appointed Captain " + name + ". Squad limit: 2");
  tapKey("squadrecruit");
  tapKey("squadmarines");
  // Under Baldwin the limit is 2, so both units fit and keep the order in which they were tapped.
  EXPECT_EQ(squad(), R"([{"id":"recruit","num":5},{"id":"marines","num":14}])");
  EXPECT_THAT(logLines().back(), HasSubstr(words().Ready));
}

// An undone claim or appointment did not happen: the fortress's link keeps its red dot.
TEST_F(Fortress, AnUndoneClaimOrAppointmentLeavesTheLinksRedDot) {
  playerData().sqliteUpdateHonor("War", 12);
  playerData().sqliteUpdateCommander("Baldwin");
  open();
  for (const auto& [key, choice] :
       {std::pair{"castleHonor", "honorWarfare1"}, {"castleCommander", "commanderUIBaldwin"}}) {
    SCOPED_TRACE(key);
    MyBtnClass& link = button(key);
    EXPECT_TRUE(link.hasRedDot());
    tap(link);
    slide();
    save.refuseWrites("player");
    tapKey(choice);
    // An appointment asks for confirmation first, a claim acts on the first tap.
    if (findKey("confirm")) tapKey("confirm");
    EXPECT_THAT(log.takeErrors(), testing::Each(HasSubstr("refused")));
    EXPECT_TRUE(link.hasRedDot());
    save.allowWrites("player");
    // The toast about the failed write has to go before the next round starts.
    advance(4);
    swipeLeft();
    slide();
    EXPECT_EQ(castle->position(), game().sys.center);
  }
}

TEST_F(Fortress, AReachedHonorIsClaimedOnceAndOthersOnlyExplainThemselves) {
  playerData().sqliteUpdateHonor("War", 12);
  open();
  MyBtnClass& link = button("castleHonor");
  EXPECT_TRUE(link.hasRedDot());
  tap(link);
  slide();
  const unsigned commits = save.commits();
  tapKey("honorWarfare1");
  expectToast(" +50");
  EXPECT_EQ(button("honorWarfare1").normalFrame().name, "honor_btn_own1.png");
  EXPECT_FALSE(link.hasRedDot());

  // The first honor is already claimed and the second stands at 12 of 100. A tap on either opens a
  // box with its reward and progress, and the tap outside closes it.
  for (const auto& [key, reward, progress] : {std::tuple{"honorWarfare1", "Coins X50", "12/10"},
                                              {"honorWarfare2", "Coins X200", "12/100"}}) {
    tapKey(key);
    EXPECT_TRUE(findText(reward, &byKey("tipsBox")));
    EXPECT_TRUE(findText(progress, &byKey("tipsBox")));
    tap({320, 100});
  }
  // Still the one commit of the claim, so the explaining taps wrote nothing and the 50 coins were
  // paid once.
  EXPECT_EQ(save.commits(), commits + 1);
  EXPECT_EQ(save.item("money"), 50);
  // The claim adds a row of its own beside the running count, which stays unreceived and goes on
  // towards the next target.
  EXPECT_THAT(save.rows("SELECT id, num, receive FROM honor"),
              ElementsAre("War|12|false", "Warfare1|12|true"));

  tapKey("back");
  slide();
  // To the right there is nowhere to go and the fortress stays centred; a swipe to the left closes
  // it.
  swipeRight();
  slide();
  EXPECT_EQ(castle->position(), game().sys.center);
  swipeLeft();
  slide();
  EXPECT_FALSE(castle);
}

}  // namespace
}  // namespace vesk
