#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::server {

// A rival that the server makes up.
struct Robot {
  struct Stack {
    std::string id;  // a unit type
    int num = 0;
  };
  static constexpr std::size_t kSlots = 6;

  std::string nickname;
  std::vector<Stack> stacks;
  std::int64_t power = 0;
  std::int64_t fights = 0;
};

}  // namespace vesk::server
