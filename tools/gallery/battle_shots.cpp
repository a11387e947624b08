#include "gallery.h"
#include "vesk/battle/encounter_model.h"
#include "vesk/battle/sides_model.h"

namespace vesk::gallery {
namespace {

const UnitStacks kVeterans{{"Fytanke", 24}, {"Ylzhanshi", 20}, {"Wxzhanche", 18},
                           {"Kuangzs", 22}, {"Aydaoshou", 16}, {"Zpzhanche", 12}};

// That long into the battle, or with 0 until its banner stands.
void watch(Stage& stage, double seconds) {
  if (seconds == 0) stage.waitForKey("banner", 100);
  stage.advance(seconds == 0 ? 0.3 : seconds);
}

Shot arena(std::string name, ArenaTeam rival, double seconds) {
  return {std::move(name), [=](Stage& stage) {
            stage.navigator().EnterPvpBattle(stage.game().ui.bg, {.heros = kVeterans}, rival);
            watch(stage, seconds);
          }};
}

const Shots kShots{
    arena("battle.arena",
          {.heros = {{"Tieqjjzs", 30},
                     {"Fytanke", 20},
                     {"Kelgshus", 28},
                     {"scout", 0},
                     {"wanderingbig", 60}}},
          5.25),
    arena("battle.arena_victory", {.heros = {{"recruit", 9}, {"scout", 5}}}, 0),
    arena("battle.arena_defeat", {.heros = {{"Kelgzkz", 40}}}, 0),
};

}  // namespace
}  // namespace vesk::gallery
