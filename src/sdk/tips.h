#pragma once

#include <functional>
#include <string>

namespace vesk {

// How the protocol, which knows no screen, speaks to the player.
struct Tips {
  std::function<void(const std::string&)> showOverlay;
  std::function<void()> hideOverlay;
  std::function<void(const std::string&)> toast;
};

}  // namespace vesk
