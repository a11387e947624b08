#pragma once

#include <vector>

#include "vesk/battle/sides_model.h"
#include "vesk/edit/map_records.h"

// What the bot works out in its head, with battles that have no scene.
namespace vesk::test {

// The battles of a place, in their order; each is against one of its monsters.
using Fights = std::vector<std::vector<const MonsterRecord*>>;

std::vector<const EventRecord*> chainOf(const MapRecord& map, const Id& first);
Fights fightsOf(const MapRecord& map, const PortRecord& port);
// Null for a place without one.
const MonsterRecord* bossOf(const MapRecord& map, const PortRecord& port);

struct Forecast {
  double wins = 0;      // the share of the tries
  double strength = 0;  // what is then left of a full squad's hit points, on average
};
Forecast forecast(const Tables& tables, const BattleSide& squad, const Fights& fights, int tries);
double strengthOf(const BattleSide& squad);

// The squad as it is now, and these units at their capacity under the appointed commander.
BattleSide presentSquad(const PlayerData& save);
BattleSide fullSquad(const PlayerData& save, const std::vector<Id>& units);
// Those of `units`, as many as the commander leads, that do best against the map's next boss.
std::vector<Id> bestUnits(const PlayerData& save, std::vector<Id> units, const MapRecord& map);

}  // namespace vesk::test
