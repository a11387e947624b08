#pragma once

#include <functional>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace vesk {

// In screen coordinates.
struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previous;
  Vec2 start;
};

enum class Key { Back, Menu, Enter, Backspace, Delete, Left, Right, Home, End, Paste };

// Hears the first finger only. A touch that `began` accepts is followed to its end or its
// cancelling, as long as the node stays on stage.
struct TouchListener {
  std::function<bool(const Touch&)> began;
  std::function<void(const Touch&)> moved;
  std::function<void(const Touch&)> ended;
  std::function<void(const Touch&)> cancelled;
  bool swallows = true;  // keeps the touches that it accepts from the nodes beneath
};

// Hears every gesture whose first finger nothing above has swallowed. Each call brings all the
// fingers that are down, the one that is lifting included.
struct MultiTouchListener {
  std::function<void(std::span<const Touch>)> began;
  std::function<void(std::span<const Touch>)> moved;
  std::function<void(std::span<const Touch>)> ended;
};

// `notches` is positive away from the player. True keeps the turn from the nodes beneath.
using WheelListener = std::function<bool(Vec2 location, float notches)>;
using KeyListener = std::function<void(Key)>;

struct Listeners {
  TouchListener touch;
  MultiTouchListener touches;
  WheelListener wheel;
  KeyListener key;
  std::vector<std::function<void()>> enter;
  std::vector<std::function<void()>> exit;
};

}  // namespace vesk
