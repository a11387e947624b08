#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vesk {

// The levels of a barracks or a building. There is at least one, and they count from 1.
template <class Level>
struct Levels {
  std::vector<Level> levels;

  int topLevel() const { return static_cast<int>(levels.size()); }
  // A number out of range gives the nearest level, so "not built" reads as level 1.
  const Level& level(int lv) const {
    return levels[static_cast<std::size_t>(std::clamp(lv, 1, topLevel()) - 1)];
  }
  // The level to buy next; null at the top.
  const Level* levelAfter(int owned) const {
    return owned < topLevel() ? &level(owned + 1) : nullptr;
  }
};

}  // namespace vesk
