#include "vesk/roam/fog_model.h"

#include <algorithm>
#include <utility>

#include "vesk/castle/honor_model.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

constexpr char kRadar[] = "shiye";

}  // namespace

FogModel::FogModel(PlayerData& playerData, HonorModel& honors, const MapRecord& map, Cell squad)
    : playerData_(playerData), honors_(honors), map_(map), sums_(map.width() * map.height()) {
  const std::vector<FogRow> rows = playerData.sqliteGetMap(map.MapId);
  for (const FogRow& row : rows) {
    if (row.id < 1 || row.id > std::ssize(sums_)) continue;
    sums_[row.id - 1] = (row.rightTopValue & kRightTop) | (row.leftTopValue & kLeftTop) |
                        (row.rightBottomValue & kRightBottom) | (row.leftBottomValue & kLeftBottom);
  }
  if (rows.empty()) {
    open(squad, 1);
    save();
  }
}

int FogModel::exploredPercent() const {
  return static_cast<int>(std::ranges::count(sums_, kClear) * 100 / std::ssize(sums_));
}

void FogModel::UpdateFog(Cell cell) {
  open(cell, playerData_.randomEvents.contains(kRadar) ? 1 : 0);
}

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
