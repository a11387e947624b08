/*
 * Puts a running stage into a chosen state by writing its player data and tables directly, then
 * opens maps and moves the squad by taps on the virtual clock.
 */
#include "support/map_fixture.h"

#include "support/test_tables.h"

namespace vesk::test {

void setSquad(Stage& stage, const UnitStacks& squad) {
  PlayerData& playerData = stage.playerData();
  SaveAction action(playerData);
  for (const UnitStack& stack : squad) playerData.sqliteUpdateMapGetArms(stack.id, stack.num);
  playerData.player.hero.member = squad;
  playerData.sqliteUpdatePlayer();
}

void occupy(Stage& stage, int mapId, std::initializer_list<const char*> codes) {
  for (const char* code : codes) stage.playerData().sqliteUpdateMapPort(mapId, code, {}, true);
}

void useMap(Stage& stage, int mapId, const std::string& json) {
  // The overlay loads a whole set of tables, of which only this one map is taken over.
  const Tables fixture = DataOverlay().replace("map" + std::to_string(mapId), json).load();
  stage.game().tables.maps[mapId] = fixture.maps.at(mapId);
}

void openMap(Stage& stage, int mapId) {
  // An entry that is already there stays as it is.
  stage.playerData().mapPort.try_emplace(mapId);
  stage.navigator().openMap(mapId);
  stage.advance(0.7);
}

void walk(Stage& stage, std::string_view steps) {
  for (const char step : steps) {
    // For 'u' this is {0, 1}, a tap 100 above the centre.
    const Vec2 heading{(step == 'r') - (step == 'l'), (step == 'u') - (step == 'd')};
    stage.tap(stage.game().sys.center + heading * 100);
    stage.advance(0.15);
  }
}

}  // namespace vesk::test
