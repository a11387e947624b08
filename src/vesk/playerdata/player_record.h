#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "vesk/edit/ids.h"

namespace vesk {

// What a stored record held that this build does not know: JSON pointer → JSON text. It is written
// back as it came.
using UnknownKeys = std::map<std::string, std::string>;

struct UnitStack {
  Id id;  // unit type
  int num = 0;
  UnknownKeys unknownKeys;  // of this entry, which keeps them wherever it moves

  bool operator==(const UnitStack&) const = default;
};
using UnitStacks = std::vector<UnitStack>;

// A cell of a campaign map; column and row count from 1 at the top left.
struct MapPosition {
  int m_MapId = 0;
  int m_HeroX = 0;
  int m_HeroY = 0;

  bool operator==(const MapPosition&) const = default;
};

// A place that was used on this sortie.
struct PlaceMark {
  bool CanNotEnter = false;
  // A wandering monster: the place-entry count at the visit. A tower: the Unix time of the visit.
  std::optional<UnixTime> time{};

  bool operator==(const PlaceMark&) const = default;
};

// Ending a sortie is `temp = {}`.
struct SortieState {
  ItemCounts item;             // the sortie bag
  ItemCounts unsettled;        // of the bag: the rewards of a chain that has not ended
  IdMap<PlaceMark> port;       // by place code
  UnitStacks hero;             // the troops on arrival at the last cell
  std::optional<int> m_MapId;  // set while a sortie is under way
  std::optional<int> m_HeroX;
  std::optional<int> m_HeroY;
  std::optional<MapPosition> ToTransfer;  // where the squad left by transfer device
  UnknownKeys unknownKeys;

  bool operator==(const SortieState&) const = default;
};

struct Squad {
  UnitStacks member;  // `num` is a copy of the troop count, which its users refresh

  bool operator==(const Squad&) const = default;
};

struct WizardProgress {
  bool isEnd = false;  // the old forced guide is off
  // The old guide's step on each screen, stored as {"id": step}.
  std::optional<int> city, basic, armyui, captain, castle, make;
  bool castleStep1Fini = false;    // the tutorial's first sortie has been made
  std::optional<int> transferBtn;  // runs of the transfer-device lesson, stored as {"num": runs}

  bool operator==(const WizardProgress&) const = default;
};

struct ArenaRecord {
  int times = 0;      // challenges since the last cool-down
  UnixTime time = 0;  // when the cool-down began; 0 or 1 for none

  bool operator==(const ArenaRecord&) const = default;
};

// The state that has no table of its own, saved whole as JSON.
struct PlayerRecord {
  int id = 123;
  std::string name = "xxx";
  int mapid = 0;  // the map of the next sortie; 0 before the first
  Squad hero;
  SortieState temp;
  // Dismissed red dots: "castleBattling", "blackshop" + goods id, "mining" + mine id.
  IdSet blink_port;
  WizardProgress wizard;
  std::optional<ArenaRecord> arena;
  bool blackshop = false;  // the black market has been met on a map
  std::optional<UnixTime> shareTime;
  UnknownKeys unknownKeys;

  bool operator==(const PlayerRecord&) const = default;
};

// A place's own data.
struct PlaceData {
  std::optional<bool> isClose;  // its shop is sold out
  ItemCounts bought;            // item id → count bought at its shop
  UnknownKeys unknownKeys;

  // {"Other": "Other"}: what is stored for a place that has no data.
  static PlaceData placeholder();

  bool operator==(const PlaceData&) const = default;
};

// The record as a new save stores it, before anything is added.
std::string firstPlayerJson();
std::string toJson(const PlayerRecord& record);
std::string toJson(const PlaceData& data);

// Both throw std::exception, saying what is wrong.
PlayerRecord playerRecordFromJson(std::string_view text);
PlaceData placeDataFromJson(std::string_view text);

}  // namespace vesk
