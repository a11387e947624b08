#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vesk/playerdata/player_record.h"

namespace vesk {
struct Tables;
}

namespace vesk::server {

// A rival that the server makes up.
struct Robot {
  static constexpr std::size_t kSlots = 6;

  std::string nickname;
  UnitStacks stacks;
  std::int64_t power = 0;
  std::int64_t fights = 0;
};

// A hundred, the same each time and strongest first: from a match for a finished army down to one
// that a player with a first stargem beats.
std::vector<Robot> makeRobots(const Tables& tables, const std::vector<std::string>& names);

}  // namespace vesk::server
