#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "base/clock.h"
#include "vesk/playerdata/player_record.h"

namespace vesk {

// One struct for each table of the save, with its column names. A row's id is its key in the map.

struct ArmsRow {
  int num = 0;
  bool ishave = true;
  bool operator==(const ArmsRow&) const = default;
};

// A barracks or a building. A barracks that was advanced keeps its row with `ishave` false.
struct LevelRow {
  int lv = 0;
  bool ishave = true;
  bool operator==(const LevelRow&) const = default;
};

struct ShopRow {
  int num = 0;        // purchases on the day of `time`
  UnixTime time = 0;  // that day's first purchase
  bool operator==(const ShopRow&) const = default;
};

struct MineralRow {
  int num = 0;  // the yield of a tick while it is worked, 0 while idle
  UnixTime time = 0;
  bool ishave = true;
  bool operator==(const MineralRow&) const = default;
};

struct CommanderRow {
  bool issel = false;       // appointed
  bool ishave = true;       // signed
  bool isselected = false;  // appointed at least once
  bool operator==(const CommanderRow&) const = default;
};

// An honor counter or claim, or an item-source total.
struct CounterRow {
  Count num = 0;
  bool receive = false;
  bool operator==(const CounterRow&) const = default;
};

struct ItemRow {
  Count num = 0;
  bool receive = false;
  bool isShowCity = true;  // the hub may list it
  bool operator==(const ItemRow&) const = default;
};

// A technology, a setting or a random event.
struct FlagRow {
  std::int64_t num = 0;
  bool isHave = false;
  bool operator==(const FlagRow&) const = default;
};

struct TalentRow {
  bool issel = false;  // lit
  bool operator==(const TalentRow&) const = default;
};

struct PlaceRow {
  PlaceData Other;
  bool isOccupation = false;
  bool operator==(const PlaceRow&) const = default;
};

// A fog cell; a corner is 0 while it is dark.
struct FogRow {
  int id = 0;  // cell number
  int leftTopValue = 0;
  int rightTopValue = 0;
  int rightBottomValue = 0;
  int leftBottomValue = 0;
  bool operator==(const FogRow&) const = default;
};

// The row of `id`, or null.
template <class Row>
const Row* findRow(const IdMap<Row>& rows, std::string_view id) {
  const auto found = rows.find(id);
  return found == rows.end() ? nullptr : &found->second;
}

// The rows of `setting`.
inline constexpr char kSettingMiningTime[] = "MiningConfTime";  // num: production counts from then
inline constexpr char kSettingMiningLevel[] = "MiningConf";     // num: warehouse level bought
inline constexpr char kSettingMusic[] = "music";                // isHave: on; no row: on
inline constexpr char kSettingSound[] = "sound";
inline constexpr char kSettingGuide[] = "new_wizard_mgr";  // num: the step; isHave: it still runs

// Everything that a save holds, apart from the fog.
struct PlayerState {
  PlayerRecord player;
  std::map<int, IdMap<PlaceRow>> mapPort;  // by map number, then place code
  IdMap<ArmsRow> arms;                     // by unit type
  IdMap<LevelRow> army;                    // by barracks id
  IdMap<ShopRow> shop;
  IdMap<MineralRow> mineral;  // by place code
  IdMap<CommanderRow> commander;
  IdMap<LevelRow> basic;
  IdMap<CounterRow> honor;  // counters by honor type, claims by honor id
  IdMap<ItemRow> item;
  IdMap<FlagRow> make;
  IdMap<FlagRow> setting;
  IdMap<CounterRow> itemSource;  // this run's statistics
  IdMap<TalentRow> talenttrees;  // by talent id
  IdMap<FlagRow> randomEvents;

  bool operator==(const PlayerState&) const = default;
};

}  // namespace vesk
