/*
 * Splits a battle's variant texts and converts between grid cells and place codes, where cells
 * count from 1 and the terrain's indexes from 0.
 */
#include "vesk/edit/map_records.h"

namespace vesk {

std::vector<std::string> splitVariants(std::string_view text) {
  constexpr std::string_view kMark = "/p";
  std::vector<std::string> variants;
  for (auto mark = text.find(kMark); mark != text.npos; mark = text.find(kMark)) {
    variants.emplace_back(text.substr(0, mark));
    text.remove_prefix(mark + kMark.size());
  }
  // The rest after the last mark is added even when empty: "a/p" gives "a" and "".
  variants.emplace_back(text);
  return variants;
}

const PortRecord* MapRecord::portAt(Cell cell) const {
  return contains(cell) ? port.find(terrain[cell.y - 1][cell.x - 1]) : nullptr;
}

std::optional<Cell> MapRecord::cellOf(std::string_view code) const {
  for (int y = 1; y <= height(); ++y) {
    for (int x = 1; x <= width(); ++x) {
      if (terrain[y - 1][x - 1] == code) return Cell{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace vesk
