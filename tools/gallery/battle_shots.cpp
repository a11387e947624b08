/*
 * Defines shots of battles against map monsters and arena teams, each stopped at a chosen moment.
 * `monster` and `arena` build the Shot and start the fight, and both leave the timing to `watch`,
 * which runs to a given second or to the end of the battle.
 */
#include "gallery.h"
#include "vesk/battle/encounter_model.h"
#include "vesk/battle/sides_model.h"

namespace vesk::gallery {
namespace {

// The player's side in each arena shot, so that only the rival differs.
const UnitStacks kVeterans{{"Fytanke", 24}, {"Ylzhanshi", 20}, {"Wxzhanche", 18},
                           {"Kuangzs", 22}, {"Aydaoshou", 16}, {"Zpzhanche", 12}};

// That long into the battle, or with 0 until its banner stands and the last numbers are gone.
void watch(Stage& stage, double seconds) {
  if (seconds == 0) stage.waitForKey("banner", 100);
  stage.advance(seconds == 0 ? 0.6 : seconds);
}

Shot arena(std::string name, const ArenaTeam& rival, double seconds) {
  return {std::move(name), [=](Stage& stage) {
            stage.navigator().EnterPvpBattle(stage.game().ui.bg, {.heros = kVeterans}, rival);
            watch(stage, seconds);
          }};
}

// Against the first monster of that type on the map.
Shot monster(std::string name, int mapId, MonsterType type, const UnitStacks& squad,
             double seconds) {
  return {std::move(name), [=](Stage& stage) {
            const MapRecord& map = *stage.tables().GetMapRes(mapId);
            // Both lookups are dereferenced unchecked, so the map must exist and hold a monster of
            // this type.
            const MonsterRecord& foe = *std::ranges::find(map.monster, type, &MonsterRecord::type);
            stage.navigator().EnterBattle(
                stage.game().ui.bg,
                {.map = map, .monsterid = foe.id, .testData = BattleTestData{foe.num, squad}});
            watch(stage, seconds);
          }};
}

// Has to stand above `kShots`: objects in one source file are initialised from top to bottom, and
// the shots copy this squad as they are built.
const UnitStacks kRegulars{
    {"marines", 20}, {"scout", 18}, {"medicals", 16}, {"wanderingbig", 20}, {"machinesold", 14}};

const Shots kShots{
    monster("battle.ordinary", 1, MonsterType::Ordinary, {{"recruit", 6}}, 6.15),
    monster("battle.elite", 2, MonsterType::Elite, kRegulars, 4.25),
    monster("battle.boss", 3, MonsterType::Boss, kRegulars, 5.3),
    monster("battle.victory", 1, MonsterType::Ordinary, kRegulars, 0),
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
