#pragma once

#include <set>
#include <vector>

#include "vesk/edit/map_records.h"

namespace vesk {

class HonorModel;
class PlayerData;

// The fog of one map. It lies on the corners of the cells, which neighbours share; a cell's state
// is the sum of its open corners, and names its picture.
class FogModel {
 public:
  static constexpr int kRightTop = 1;
  static constexpr int kLeftTop = 2;
  static constexpr int kRightBottom = 4;
  static constexpr int kLeftBottom = 8;
  static constexpr int kClear = 15;

  // Restores the saved fog. A map without any gets its first view around `squad`.
  FogModel(PlayerData& playerData, HonorModel& honors, const MapRecord& map, Cell squad);

  int sum(Cell cell) const { return sums_[map_.cellNumber(cell) - 1]; }
  int exploredPercent() const;

  // Clears the cell, or with the radar the block around it. Lasts once it is saved.
  void UpdateFog(Cell cell);
  // Stores the cells that changed and counts those that became clear for the honor.
  void save();
  // After an undo: the cells that the save does not hold as they are shown go with the next save.
  void markUnsaved();

 private:
  void open(Cell center, int reach);
  void openCorner(Cell cell, int corner);

  PlayerData& playerData_;
  HonorModel& honors_;
  const MapRecord& map_;
  std::vector<int> sums_;  // in row order
  std::set<int> unsaved_;  // cell numbers
};

}  // namespace vesk
