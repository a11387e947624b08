/*
 * Plays the arena from the player's side, on screen and against a server. A Contender is a stage
 * with a prepared save and a connection; it talks to the stage's own server, or over TCP to a
 * ServerProcess that two players share. Tests enter the arena, fight or look at rows, and leave
 * before they enter again. Results are read from the screen, the save, the ladder and the requests
 * the server received.
 */
#include <gmock/gmock.h>

#include "code/client/client.h"
#include "support/prepared_saves.h"
#include "support/server_process.h"
#include "support/stage.h"

namespace vesk::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

// A player at the ranking.
class Contender : public Stage {
 public:
  explicit Contender(Progress progress = Progress::Middle, DriverOptions options = {})
      : Stage(std::move(options)) {
    // The save is filled before connecting, so the player goes online with the squad of the wanted
    // progress.
    prepareSave(playerData(), progress);
    connect();
  }

  void enterArena() {
    navigator().openCastle();
    tapKey("castleArena");
    settle();
  }
  void leaveArena() {
    tapKey("back");
    byKey("castleArena");
    // Clears the castle that "back" led to, so the next enterArena() builds on an empty
    // background.
    game().ui.bg.removeAllChildren();
  }
  void awaitReplies() {
    EXPECT_TRUE(awaitNetwork([&] { return !findKey("loading"); }));
  }
  // Replies come first because they can bring up a popup, which then needs time to go away by
  // itself.
  void settle() {
    awaitReplies();
    EXPECT_TRUE(advanceUntil([&] { return !findKey("popup"); }));
  }

  // Up to the moment at which the result is sent.
  void fight(int rank) {
    const auto before = fights();
    tapKey("challenge" + std::to_string(rank));
    awaitReplies();
    // Longer frames take a battle to its end in fewer steps. The usual length is put back, since
    // later waits and taps count on it.
    const double usual = std::exchange(frameSeconds, 0.25);
    EXPECT_TRUE(advanceUntil([&] { return fights() > before; }, 310));
    frameSeconds = usual;
  }
  void climbTo(int rank) {
    fight(rank);
    // fight() returns when the result is sent, so the new rank is still on its way from the
    // server.
    EXPECT_TRUE(awaitNetwork([&] { return client().info.get_PlayerInfo_Rank() == rank; }));
    settle();
  }
  std::vector<std::string> lookAt(const std::string& row) {
    tapKey(row);
    awaitReplies();
    // The lines are copied before the tap that closes the box they stand in.
    auto lines = texts(&byKey("rivalInfo"));
    tap({320, 40});
    EXPECT_FALSE(findKey("rivalInfo"));
    return lines;
  }

  std::int64_t fights() { return client().info.get_PlayerInfo_Zhandoucishu(); }
  std::vector<std::string> textsOf(std::string_view key) { return texts(&byKey(key)); }
  bool isFighting() { return !findFrames("zhandouhong.png").empty(); }
  std::string power() { return std::to_string(calcPower(tables(), squad())); }
  std::vector<std::string> squadLines() {
    std::vector<std::string> lines;
    for (const UnitStack& stack : squad()) {
      lines.push_back(tables().arms.at(stack.id).name + "：" + std::to_string(stack.num));
    }
    return lines;
  }
  const UnitStacks& squad() { return playerData().player.hero.member; }
  // Dates the start of the 7200 second rest back so that the given seconds remain: restFor(310)
  // puts it 6890 seconds ago. It changes the loaded player and writes nothing to the save.
  void restFor(int seconds) { playerData().player.arena = {0, clock.now() - 7200 + seconds}; }
};

TEST(Arena, TwoPlayersOnOneServerUploadFightSwapRanksAndMeetTheLimit) {
  ServerProcess server;
  const Config config{.server = server.address};
  Contender ada(Progress::Middle,
                {.config = config, .usesTcp = true, .deviceId = "a", .nickname = "Ada"});
  Contender bo(Progress::Late,
               {.config = config, .usesTcp = true, .deviceId = "b", .nickname = "Bo"});
  // Compared again at the end: arena fights must not cost stored troops.
  const auto troops = ada.save.rows("SELECT * FROM arms");

  ada.enterArena();
  EXPECT_THAT(ada.textsOf("ownRow"), ElementsAre("101", "Ada", ada.power(), "Fights：0"));
  EXPECT_THAT(ada.lookAt("top1"), IsSupersetOf({"Rank：1", "Captain：None"}));
  ada.climbTo(98);
  ada.leaveArena();

  bo.enterArena();
  EXPECT_THAT(bo.textsOf("rival98"), ElementsAre("Ada", ada.power()));
  const auto seen = bo.lookAt("rival98");
  EXPECT_THAT(seen, IsSupersetOf(ada.squadLines()));
  EXPECT_THAT(seen, IsSupersetOf({"Name：Ada", "Fights：1", "Captain：Corvin Blake"}));
  // A win swaps the two ranks. Ada began at 101 and took 98, Bo began at 102, so his win over her
  // sends her to 102.
  bo.climbTo(98);
  EXPECT_THAT(bo.textsOf("ownRow"), ElementsAre("98", "Bo", bo.power(), "Fights：1"));
  EXPECT_THAT(bo.textsOf("rival102"), Contains("Ada"));

  ada.enterArena();
  EXPECT_THAT(ada.lookAt("rival98"), IsSupersetOf(bo.squadLines()));
  // Ada has used one fight on the way to 98. The four that follow are lost, so her rank stays at
  // 102 while her count reaches 5.
  for (int left = 4; left > 0; --left) {
    EXPECT_THAT(ada.textsOf("cdNode"), Contains(std::to_string(left) + "/5"));
    ada.fight(98);
  }
  EXPECT_THAT(ada.textsOf("ownRow"), ElementsAre("102", "Ada", ada.power(), "Fights：5"));
  // The fifth fight stamps the current second, from which the rest is counted.
  EXPECT_EQ(ada.save.player("$.arena.time"), std::to_string(ada.clock.now()));
  ada.advance(1.1);
  EXPECT_THAT(ada.textsOf("cdNode"), Contains(HasSubstr("1:59:5")));
  EXPECT_THAT(ada.lookAt("challenge98"), Contains("Name：Bo"));  // only its row answers now
  EXPECT_FALSE(ada.isFighting());
  EXPECT_THAT(bo.lookAt("rival102"), Contains("Fights：5"));
  EXPECT_EQ(ada.save.rows("SELECT * FROM arms"), troops);
}

TEST(Arena, FiveDiamondsClearTheCooldown) {
  Contender player;
  player.restFor(310);
  player.setItems({{"diamond", 4}});
  player.enterArena();
  player.advance(1.1);
  // 310 seconds are 5:10; one second later 5:09 is left, shown without leading zeros.
  EXPECT_TRUE(player.showsText("0:5:9"));
  player.tapKey("clearCD");
  player.waitForText("Diamond insufficient");
  EXPECT_FALSE(player.button("challenge100").isEnable());

  player.setItems({{"diamond", 5}});
  const unsigned commits = player.save.commits();
  player.tapKey("clearCD");
  player.waitForText("Diamond -5");
  // The payment and the end of the rest share one commit, so neither can be saved without the
  // other.
  EXPECT_EQ(player.save.commits(), commits + 1);
  EXPECT_EQ(player.save.item("diamond"), 0);
  EXPECT_EQ(player.save.player("$.arena"), R"({"time":0,"times":0})");
  EXPECT_TRUE(player.showsText("5/5") && player.button("challenge100").isEnable());
}

TEST(Arena, AnUndoneClearingLeavesTheCooldownRunning) {
  Contender player;
  player.restFor(310);
  // restFor() changed the loaded player alone; this stores the running rest as well.
  player.playerData().sqliteUpdatePlayer();
  player.setItems({{"diamond", 5}});
  player.enterArena();
  player.advance(1.1);
  // Makes the payment fail while it is being saved. The clearing must then be undone with it, in
  // the save and on the screen.
  player.save.refuseWrites("item");
  player.tapKey("clearCD");
  player.advance(1);
  EXPECT_THAT(player.toasts(), ElementsAre(player.words().SaveFailed));
  EXPECT_THAT(player.log.takeErrors(), testing::Each(HasSubstr("refused")));
  EXPECT_EQ(player.save.item("diamond"), 5);
  // Two whole seconds have passed since the start: 310 - 2 = 308, which is 5:08.
  EXPECT_TRUE(player.showsText("0:5:8") && player.findKey("clearCD"));
  EXPECT_FALSE(player.button("challenge100").isEnable());
}

TEST(Arena, TheCooldownRunsOutOnScreenAndItsLastSecondIsFree) {
  Contender player;
  player.restFor(2);
  player.enterArena();
  player.waitForText("5/5", 3.1);
  player.leaveArena();

  player.restFor(0);
  // Tiny frames keep the clock within the second in which exactly 7200 have passed. The assertion
  // below confirms that before the result is judged.
  player.frameSeconds = 1e-4;
  player.enterArena();
  player.tapKey("challenge100");
  player.awaitReplies();
  ASSERT_EQ(player.clock.now() - player.playerData().player.arena->time, 7200);
  EXPECT_TRUE(player.isFighting());
}

TEST(Arena, AnEmptySquadStartsNoFightAndAnEmptyRivalLosesOne) {
  Contender player;
  // The newcomer joins behind the player, at 102, and has stored no army.
  player.server().world().ladder().enter({.id = 5, .nickname = "New"});
  player.enterArena();
  // Drops the requests made on entering, so the list starts with the fight.
  player.server().requests.clear();
  player.fight(102);
  player.settle();
  std::vector<int> sent;
  for (const Message& request : player.server().requests) sent.push_back(request.sub);
  EXPECT_THAT(sent,
              ElementsAre(C_LS_RANK_PLAYER_X, C_LS_WIN_X, C_LS_UPDATE_INFO_X, C_LS_GET_RANK_X));
  // The win names the beaten rival by playerid, taken from the record that described it.
  EXPECT_EQ(player.server().requests[1].record, (Record{{"playerid", 5}}));
  player.leaveArena();

  for (const auto& stack : player.squad()) player.playerData().sqliteUpdateMapGetArms(stack.id, 0);
  player.enterArena();
  player.tapKey("challenge100");
  player.waitForText(player.words().NoSoldiers);
  // The first fight used one of the five; the one refused for lack of soldiers is not counted.
  EXPECT_TRUE(!player.isFighting() && player.showsText("4/5"));
}

// As an older server hands it on: a stack of half a soldier.
TEST(Arena, ARivalWhoseSquadCannotBeReadIsNeitherFoughtNorShown) {
  Contender player;
  server::Ladder& ladder = player.server().world().ladder();
  ladder.enter({.id = 5, .nickname = "Old"});
  ladder.storeArmy(5, 100, R"({"heros":[{"id":"scout","num":0.5}],"xingtu":{},"captainid":0})");
  player.enterArena();
  player.tapKey("challenge102");
  player.awaitReplies();
  EXPECT_THAT(player.toasts(), ElementsAre(player.words().RivalUnreadable));
  player.advance(0.5);
  EXPECT_FALSE(player.isFighting());
  EXPECT_TRUE(player.showsText("5/5"));

  // Gives the first toast time to go, so the second one is seen alone.
  player.advance(2);
  player.tapKey("rival102");
  player.awaitReplies();
  EXPECT_THAT(player.toasts(), ElementsAre(player.words().RivalUnreadable));
  EXPECT_FALSE(player.findKey("rivalInfo"));
  EXPECT_EQ(player.fights(), 0);
}

TEST(Arena, TheRankBoxCountsToTheNewRank) {
  Contender player;
  player.enterArena();
  player.client().info.set_PlayerInfo_Rank(137);
  player.game().bus.fire<Vesk_Events::LS_C_SET_RANK>({{"rank", 101}});
  const auto shown = [&] { return std::stoi(player.textsOf("popup").back()); };
  EXPECT_EQ(shown(), 137);
  player.advance(0.25);
  // Halfway through the count, 137 has come down by half of 36, to 119. The tolerance allows for
  // frame steps.
  EXPECT_NEAR(shown(), 119, 3);
  player.advance(0.3);
  EXPECT_EQ(shown(), 101);
  player.advance(1.4);
  EXPECT_FALSE(player.findKey("popup"));
}

TEST(Arena, ASilentServerIsGivenUpOnAfterTenSeconds) {
  Contender player;
  player.enterArena();
  Record late;
  // Takes the answer away but keeps its record, so that it can be delivered after the client has
  // given up.
  player.server().tamper = [&](const Message&, server::Session::Answer& answer) {
    late = answer->back().record;
    answer->clear();
  };
  const auto expectTimeOut = [&] {
    // Together the two waits cover 9.8 to 10.2 seconds, which encloses the limit of ten.
    player.advance(9.8);
    EXPECT_TRUE(player.findKey("loading"));
    player.waitForText(player.words().NetworkError, 0.4);
    EXPECT_FALSE(player.findKey("loading"));
  };
  player.tapKey("challenge100");
  expectTimeOut();
  // An answer that arrives after the time-out must not start the fight any more.
  player.game().bus.fire<Vesk_Events::LS_C_RANK_PLAYER>(late);
  EXPECT_FALSE(player.isFighting());
  player.leaveArena();

  // enterArena() would itself wait for the loading sign to go, and so pass over the moment tested
  // here.
  player.navigator().openCastle();
  player.tapKey("castleArena");
  expectTimeOut();
  player.leaveArena();
}

}  // namespace
}  // namespace vesk::test
