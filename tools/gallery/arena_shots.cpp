/*
 * Sets up arena screens at chosen moments, each as a name with a function that drives a Stage.
 * Most go through `openAtRank`, which prepares the save, connects, places the player on the
 * server's ladder and then opens the arena.
 */
#include "code/client/client.h"
#include "gallery.h"
#include "support/prepared_saves.h"
#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk::gallery {
namespace {

// The server tells the player of the rank on opening, as after a victory.
void openAtRank(Stage& stage, int rank, double seconds = 2.2) {
  test::prepareSave(stage.playerData(), test::Progress::Middle);
  stage.connect();
  server::Ladder& ladder = stage.server().world().ladder();
  const server::PlayerId id = stage.client().info.get_PlayerInfo_PlayerID();
  // Recorded as a win over whoever holds `rank`, so somebody must stand there already: the result
  // of `at` is used unchecked.
  ladder.recordFight(id, ladder.at(rank)->id, true);
  ladder.storeArmy(id, calcPower(stage.tables(), stage.playerData().player.hero.member), "");
  stage.client().info.set_PlayerInfo_Zhandoucishu(23);
  stage.navigator().openArena([] {});
  stage.advance(seconds);
}

const Shots kArena{
    {"arena.ranking", [](Stage& stage) { openAtRank(stage, 57); }},
    {"arena.cooldown",
     [](Stage& stage) {
       stage.playerData().player.arena = {.times = 0, .time = stage.clock.now() - 1500};
       openAtRank(stage, 78);
     }},
    {"arena.rival",
     [](Stage& stage) {
       openAtRank(stage, 57);
       stage.tapKey("top1");
       stage.waitForKey("rivalInfo");
     }},
    {"arena.rankUp", [](Stage& stage) { openAtRank(stage, 57, 1); }},
    {"arena.unreadableRival",
     [](Stage& stage) {
       // Player 5 and an army with half a soldier are on the ladder before the arena opens, so the
       // tap on rival58 meets them.
       server::Ladder& ladder = stage.server().world().ladder();
       ladder.enter({.id = 5, .nickname = "Old"});
       ladder.recordFight(5, ladder.at(58)->id, true);
       ladder.storeArmy(5, 1, R"({"heros":[{"id":"scout","num":0.5}],"xingtu":{},"captainid":0})");
       openAtRank(stage, 57);
       stage.tapKey("rival58");
       stage.advance(0.3);
     }},
    {"arena.unreachable",
     [](Stage& stage) {
       // There is no `connect` here, so the screen opens without a server and is left to run for
       // 10.6 seconds.
       stage.navigator().openArena([] {});
       stage.advance(10.6);
     }},
};

}  // namespace
}  // namespace vesk::gallery
