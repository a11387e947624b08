#pragma once

#include <array>

#include "engine/node.h"

namespace vesk {

// The five full-screen layers of the game scene, bottom to top. The objects last as long as the
// game, so a reference to one never dangles.
class SharedLayers {
  std::array<std::shared_ptr<Layer>, 5> layers_;

 public:
  explicit SharedLayers(Size screen);

  // Empties the layers and puts them on `scene`.
  void create(Node& scene);

  Node& bg = *layers_[0];         // the root of every screen
  Node& cg = *layers_[1];         // the random base event
  Node& fg = *layers_[2];         // toasts, the loading overlay, the tips box, input blockers
  Node& wizard = *layers_[3];     // the tutorial mask, the crawl, the chapter intro
  Node& Animation = *layers_[4];  // popups, the robot, delay nodes, battle effects
};

}  // namespace vesk
