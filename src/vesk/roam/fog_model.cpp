/*
 * Keeps the open corners of a map's cells in memory and carries the changes to the player's save.
 * Opening a corner alters the sums at once and notes the cell as unsaved; save() then writes the
 * noted cells alone. An undo leaves the sums as they are, so markUnsaved() has to find again what
 * the save lacks.
 */
#include "vesk/roam/fog_model.h"

#include <algorithm>
#include <utility>

#include "vesk/castle/honor_model.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

constexpr char kRadar[] = "shiye";

// The saved cells' sums, by cell number.
void readInto(std::vector<int>& sums, const std::vector<FogRow>& rows) {
  using Fog = FogModel;
  for (const FogRow& row : rows) {
    // Rows whose number lies outside the map are skipped, and each column can set just its own
    // bit. Cells without a row stay at 0, fully fogged.
    if (row.id < 1 || row.id > std::ssize(sums)) continue;
    sums[row.id - 1] = (row.rightTopValue & Fog::kRightTop) | (row.leftTopValue & Fog::kLeftTop) |
                       (row.rightBottomValue & Fog::kRightBottom) |
                       (row.leftBottomValue & Fog::kLeftBottom);
  }
}

}  // namespace

FogModel::FogModel(PlayerData& playerData, HonorModel& honors, const MapRecord& map, Cell squad)
    : playerData_(playerData), honors_(honors), map_(map), sums_(map.width() * map.height()) {
  const std::optional<std::vector<FogRow>> rows = playerData.sqliteGetMap(map.MapId);
  // Unread, the map is seen through the page that says why, and nothing is written over its fog.
  if (!rows) return;
  readInto(sums_, *rows);
  if (rows->empty()) {
    open(squad, 1);
    save();
  }
}

void FogModel::markUnsaved() {
  const std::optional<std::vector<FogRow>> rows = playerData_.sqliteGetMap(map_.MapId);
  if (!rows) return;
  std::vector<int> saved(sums_.size());
  readInto(saved, *rows);
  for (std::size_t i = 0; i < sums_.size(); ++i) {
    if (sums_[i] != saved[i]) unsaved_.insert(static_cast<int>(i) + 1);
  }
}

int FogModel::exploredPercent() const {
  // Counts fully clear cells and rounds down: 299 of 300 give 99, and 1 of 300 gives 0.
  return static_cast<int>(std::ranges::count(sums_, kClear) * 100 / std::ssize(sums_));
}

void FogModel::UpdateFog(Cell cell) {
  open(cell, playerData_.randomEvents.contains(kRadar) ? 1 : 0);
}

// Opens the vertices of the block around `center`, and each vertex opens a corner in the four
// cells that meet there. With reach 0 at (5,5), that cell gets 1+2+4+8 = 15, its left neighbour
// 1+4 = 5 and the cell at (4,4) just 4. Reach 1 clears a block of 3 by 3.
void FogModel::open(Cell center, int reach) {
  // Each vertex goes by the cell to its lower right.
  for (int y = center.y - reach; y <= center.y + reach + 1; ++y) {
    for (int x = center.x - reach; x <= center.x + reach + 1; ++x) {
      openCorner({x - 1, y - 1}, kRightBottom);
      openCorner({x, y - 1}, kLeftBottom);
      openCorner({x - 1, y}, kRightTop);
      openCorner({x, y}, kLeftTop);
    }
  }
}

void FogModel::openCorner(Cell cell, int corner) {
  if (!map_.contains(cell) || (sum(cell) & corner) != 0) return;
  const int id = map_.cellNumber(cell);
  sums_[id - 1] |= corner;
  unsaved_.insert(id);
}

void FogModel::save() {
  SaveAction action(playerData_);
  int cleared = 0;
  // The set is emptied as it is taken. A clear cell has no corner left to open, so further visits
  // do not bring it back here to be counted again.
  for (const int id : std::exchange(unsaved_, {})) {
    const int corners = sums_[id - 1];
    cleared += corners == kClear;
    playerData_.sqliteUpdateMapInitDataAdd(map_.MapId, {.id = id,
                                                        .leftTopValue = corners & kLeftTop,
                                                        .rightTopValue = corners & kRightTop,
                                                        .rightBottomValue = corners & kRightBottom,
                                                        .leftBottomValue = corners & kLeftBottom});
  }
  if (cleared > 0) honors_.addHonor("Exp", cleared);
}

}  // namespace vesk
