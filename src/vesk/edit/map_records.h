#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vesk/edit/ids.h"
#include "vesk/edit/kinds.h"
#include "vesk/edit/table.h"

namespace vesk {

// A place of a map; its id is its code on the grid. The sets hold place codes of the same map.
struct PortRecord {
  Id id;
  std::string name;
  std::string desc;
  std::string desc1;  // replaces `desc` on the conditions screen once occupied
  std::string descWarn;
  std::string pic;
  std::string occupypic;
  PortType type{};
  Id nooccupyevent;  // "0" can never be entered
  Id occupyevent;    // "0" cannot be entered again
  ItemCounts itemConditions;
  IdSet portConditions;
  IdSet showConditions;
  IdSet hideConditions;
  IdSet relevantPorts;

  bool isMine() const {
    return type == PortType::Moneyplace || type == PortType::Crystalplace ||
           type == PortType::Gaslplace;
  }
};

// One link of a place's event chain.
struct EventRecord {
  Id id;
  EventType type{};
  Id nextid;
  std::string name;
  std::string desc;       // of a battle: see splitVariants
  std::string monsterid;  // one id for each variant of `desc`
  Id triggleitem;         // the place that a `deliverytoport` leads to
  ItemCounts item;
};

// The parts of a battle's `desc` or `monsterid`, between the marks "/p". There is at least one.
std::vector<std::string> splitVariants(std::string_view text);

// Damage and hit points are those of one of its `num` soldiers.
struct MonsterRecord {
  Id id;
  std::string name;
  MonsterType type{};
  std::string desc;  // its battle cry
  std::string pic;
  int atkMin = 0;
  int atkMax = 0;
  int blood = 0;
  double speed = 0;
  int tagNum = 1;
  int num = 0;
  Id skill;
  ArmsClass typePic{};
};

// Column and row, from 1 at the top left.
struct Cell {
  int x = 0;
  int y = 0;

  constexpr bool operator==(const Cell&) const = default;
};

// One planet of the campaign.
struct MapRecord {
  int MapId = 0;
  std::string name;
  std::string tile;
  std::string music;
  std::string desc;                      // the chapter intro
  std::string dialogue;                  // the welcome back, once the planet is taken
  std::vector<std::vector<Id>> terrain;  // rows of equal length, from the top
  Table<PortRecord> port;
  Table<EventRecord> event;
  Table<MonsterRecord> monster;

  int width() const { return static_cast<int>(terrain.front().size()); }
  int height() const { return static_cast<int>(terrain.size()); }
  bool contains(Cell cell) const {
    return cell.x >= 1 && cell.x <= width() && cell.y >= 1 && cell.y <= height();
  }
  // The cell's id in the fog table of the save.
  int cellNumber(Cell cell) const { return (cell.y - 1) * width() + cell.x; }
  // Null on open ground and off the map.
  const PortRecord* portAt(Cell cell) const;
  // The first cell that holds the code, row by row.
  std::optional<Cell> cellOf(std::string_view code) const;
};

}  // namespace vesk
