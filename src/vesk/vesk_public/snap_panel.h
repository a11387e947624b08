#pragma once

#include "vesk/vesk_public/context.h"

namespace vesk {

// The panel of popups and of the robot: two end caps part, and a box unfolds between them.
struct SnapPanel {
  static constexpr double kStep = 0.1;  // opening and closing take two each

  Node& box;
  Node& leftCap;
  Node& rightCap;

  void closeAfter(double seconds) const;
};

// Chimes at once and opens after `delay`.
SnapPanel addSnapPanel(const Context& context, Node& parent, Vec2 at, Size size, double delay);

}  // namespace vesk
