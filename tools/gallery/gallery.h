#pragma once

#include "support/stage.h"

namespace vesk::gallery {

using test::Stage;

// One picture. `arrange` gets a freshly entered game and leaves on screen what is to be shown.
struct Shot {
  std::string name;  // "feature.screen"
  std::function<void(Stage&)> arrange;
  bool isDebug = false;
};

// Each feature's file defines one constant of this type, which adds its shots to the gallery.
struct Shots {
  Shots(std::initializer_list<Shot> shots);
};

}  // namespace vesk::gallery
