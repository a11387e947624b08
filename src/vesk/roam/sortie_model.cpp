/*
 * Carries a sortie from its opening to its end on top of the player record's `temp`, which holds
 * the cell, the arrival troops, the bag, the marks and the return point. Opening picks the cell
 * and rewinds a resumed sortie to its last arrival; keeping the troops replaces the snapshot that
 * a rewind works from; ending empties `temp`. `map_` is null until open() has run, and the
 * questions about cells and places read through it, so open() comes first.
 */
#include "vesk/roam/sortie_model.h"

#include <algorithm>
#include <array>

#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

bool countsForCompletion(PortType type) {
  using enum PortType;
  constexpr std::array kLeftOut{Start,        TransferStation, WOW,   Obstacle,  ForeverShopplace,
                                ToEventplace, tipsplace,       Tower, ToTransfer};
  return std::ranges::count(kLeftOut, type) == 0;
}

}  // namespace

void SortieModel::open(const MapRecord& map) {
  // Set before anything else, because savedCell() and startCell() both read it.
  map_ = &map;
  InPortNum = 0;
  const std::optional<Cell> saved = savedCell();
  isResumed_ = saved.has_value();
  cell = saved.value_or(startCell());
  if (isResumed_) rewindToArrival();
  refreshSquad();
  heros = playerData_.player.hero.member;
}

void SortieModel::rewindToArrival() {
  SaveAction action(playerData_);
  rewind();
  // A file that refuses the rewind holds what it rewinds from, so memory keeps the rewind, as a
  // restart would rewind it again. Its rows go with later writes: the player record's with the
  // next, the troops' with the next keeping of them (its direct rows are dropped).
  playerData_.whenKept({}, [this] { unstoredTroops_.merge(rewind()); });
}

IdSet SortieModel::rewind() {
  unkeptLosses.reset();
  // The chain that was cut off starts again, and gives these anew.
  for (const auto& [id, count] : std::exchange(playerData_.player.temp.unsettled, {})) {
    // Takes back no more than the bag still has: of 5 given with 3 left, it removes 3.
    playerData_.addItemTemp(id, -std::min(count, playerData_.getItemTempNum(id)));
    playerData_.sqliteUpdatePlayer();
  }
  IdSet restored;
  for (const UnitStack& stack : playerData_.player.temp.hero) {
    // A refill since the arrival was earned or paid for, and stays.
    const ArmsRow* row = findRow(playerData_.arms, stack.id);
    // With 20 at the arrival, 12 now become 20 again, while 25 now stay 25. A unit without a row
    // is passed over.
    if (row && row->num < stack.num) {
      playerData_.sqliteUpdateMapGetArms(stack.id, stack.num, row->ishave);
      restored.insert(stack.id);
    }
  }
  refreshSquad();
  return restored;
}

void SortieModel::storeRewoundTroops() {
  // The set is emptied as the loop starts, and the counts written are those of the rows now, not
  // those of the arrival.
  for (const Id& id : std::exchange(unstoredTroops_, {})) {
    if (const ArmsRow* row = findRow(playerData_.arms, id)) {
      playerData_.sqliteUpdateMapGetArms(id, row->num, row->ishave);
    }
  }
}

std::optional<Cell> SortieModel::savedCell() const {
  const SortieState& temp = playerData_.player.temp;
  // The detour to the market keeps the cell without the map's number.
  const Cell saved{temp.m_HeroX.value_or(0), temp.m_HeroY.value_or(0)};
  // An absent map number counts as a match. Another map's number, or a cell outside this map,
  // gives nothing, and open() then uses the start.
  if (temp.m_MapId.value_or(map_->MapId) != map_->MapId || !map_->contains(saved)) {
    return std::nullopt;
  }
  return saved;
}

Cell SortieModel::startCell() const {
  return map_->cellOf("S").value_or(Cell{1, 1});
}

std::string SortieModel::itemSource() const {
  return "map" + std::to_string(map_->MapId);
}

void SortieModel::recordCell() {
  SortieState& temp = playerData_.player.temp;
  temp.m_MapId = map_->MapId;
  temp.m_HeroX = cell.x;
  temp.m_HeroY = cell.y;
}

void SortieModel::recordArrival() {
  recordCell();
  keepTroops();
}

// The order matters: the refresh brings the current counts into the squad before it is copied, or
// a later rewind would work from stale ones.
void SortieModel::keepTroops() {
  storeRewoundTroops();
  refreshSquad();
  playerData_.player.temp.hero = playerData_.player.hero.member;
}

void SortieModel::refreshSquad() {
  for (UnitStack& member : playerData_.player.hero.member) {
    member.num = playerData_.troopCount(member.id);
  }
}

PortState SortieModel::isShowPort(const PortRecord& port) {
  return placeState(playerData_, map_->MapId, port, InPortNum);
}

bool SortieModel::isOccupied(std::string_view code) const {
  return playerData_.isPlaceOccupied(map_->MapId, code);
}

// A place counts only if its code occurs in the terrain, and once however many cells carry that
// code. The division drops the fraction, so 2 of 3 gives 66; with nothing to count, the divisor of
// 1 makes the result 0.
int SortieModel::completionPercent() const {
  IdSet codes;
  for (const auto& row : map_->terrain) codes.insert(row.begin(), row.end());
  int total = 0;
  int taken = 0;
  for (const PortRecord& port : map_->port) {
    if (!countsForCompletion(port.type) || !codes.contains(port.id)) continue;
    ++total;
    taken += isOccupied(port.id);
  }
  return taken * 100 / std::max(total, 1);
}

void SortieModel::markUsed(const PortRecord& port) {
  PlaceMark& mark = playerData_.player.temp.port[port.id];
  mark.CanNotEnter = true;
  // `time` has two units, the entry counter here and the clock for a tower, and applyMark reads
  // each back by the place's type.
  if (port.type == PortType::WOW) mark.time = InPortNum;
  if (port.type == PortType::Tower) mark.time = playerData_.now();
  playerData_.sqliteUpdatePlayer();
}

// The first request for a place creates an empty entry. The reference stays valid while others are
// added, since std::map does not move its elements.
std::optional<int>& SortieModel::monsteridx(const PortRecord& port) {
  return monsteridx_[{map_->MapId, port.id}];
}

Count SortieModel::held(std::string_view item) const {
  return playerData_.getItemNum(item) + playerData_.getItemTempNum(item);
}

// Each item is compared on its own, and an empty list is held by anyone.
bool SortieModel::holds(const ItemCounts& items) const {
  return std::ranges::all_of(items,
                             [this](const auto& item) { return held(item.first) >= item.second; });
}

std::optional<Cell> SortieModel::returnPoint() const {
  const auto& point = playerData_.player.temp.ToTransfer;
  if (!point || point->m_MapId != map_->MapId) return std::nullopt;
  const Cell at{point->m_HeroX, point->m_HeroY};
  return map_->contains(at) ? std::optional(at) : std::nullopt;
}

void SortieModel::setReturnPoint() {
  playerData_.player.temp.ToTransfer = MapPosition{map_->MapId, cell.x, cell.y};
}

void SortieModel::end(Keep keep) {
  SaveAction action(playerData_);
  storeRewoundTroops();
  // This clears the whole sortie state, return point included, so the bag is lifted out in the
  // same step.
  const ItemCounts bag = std::exchange(playerData_.player.temp, {}).item;
  for (const auto& [id, count] : bag) {
    const ItemConf* item = playerData_.tables().itemConf.find(id);
    // An item that has no configuration is kept in both modes.
    const bool isLost = keep == Keep::UndroppableOnly && item && item->isDrop;
    if (!isLost && count != 0) playerData_.addItem(id, count, itemSource());
  }
  playerData_.sqliteUpdatePlayer();
}

void SortieModel::endByTransfer() {
  SaveAction action(playerData_);
  end();
  // Has to follow end(), which would wipe the point. `cell` lies outside `temp`, so it still tells
  // where the squad stood.
  setReturnPoint();
  playerData_.sqliteUpdatePlayer();
}

}  // namespace vesk
