#pragma once

#include <string>
#include <vector>

#include "vesk/battle/talent_model.h"

namespace vesk {

struct Tables;
struct UnitType;

struct SheetSpan {
  std::string text;
  bool isTalent = false;
};
using SheetLine = std::vector<SheetSpan>;

// A unit type's numbers in words, with what the talents of its class add.
std::vector<SheetLine> unitSheet(const Tables& tables, const UnitType& unit,
                                 const ClassTalents& talents);

enum class Strength { Low, Weakened, Sound };  // below a third, below half
Strength strengthOf(int count, int capacity);

}  // namespace vesk
