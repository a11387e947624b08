#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vesk/edit/ids.h"
#include "vesk/playerdata/player_record.h"

namespace vesk {

class PlayerData;
struct Sys;
struct Tables;

// The answer of a rule: whether it holds, and what to tell the player when it does not.
struct Verdict {
  bool ok = false;
  std::string tip{};

  explicit operator bool() const { return ok; }
  bool operator==(const Verdict&) const = default;
};

// Whether the inventory holds the amount, or all of them. The sortie bag does not count.
bool getItemEnough(const PlayerData& playerData, std::string_view item, Count amount);
bool getItemEnough(const PlayerData& playerData, const ItemCounts& items);

// `getItemEnough` with a tip that names each short item: "  Crystal insufficient".
Verdict canPay(const PlayerData& playerData, const ItemCounts& cost);

// Rounds down a product with a decimal share, which may come out a hair under a whole number.
double roundDown(double value);

// Whether the squad has entered the map.
bool isHaveThisMap(const PlayerData& playerData, int mapid);
// Whether the four places that the tutorial asks for on map 1 are occupied.
bool holdsTutorialPlaces(const PlayerData& playerData);

// What the mines have produced since the last collection.
struct MineralStock {
  ItemCounts items;
  std::vector<Id> mines;  // those at work
  std::string text;       // for the log: "Crystal +12  Gas +4  "
  std::int64_t ticks = 0;
  Count total = 0;  // at most the capacity
};
MineralStock getNowMineral(const PlayerData& playerData, const Sys& sys);

// Pays for `pieces` from the inventory and the sortie bag together, or pays nothing. The caller
// saves the player record, which holds the bag, in the same SaveAction.
Verdict buyCost(PlayerData& playerData, const ItemCounts& cost, Count pieces,
                std::string_view source);

// The power rating. A unit type that the tables lack counts nothing.
std::int64_t calcPower(const Tables& tables, const UnitStacks& stacks);

}  // namespace vesk
