#pragma once

#include <map>
#include <optional>
#include <vector>

#include "vesk/edit/map_records.h"

namespace vesk {
class PlayerData;
}

namespace vesk::test {

struct Step {
  Cell from;
  Cell onto;
  bool jumps = false;  // by the pad or the return beacon that stands there
};

// The cheapest ways from one cell to all others. They go round wanderers and places where that is
// not far, and use jump pads and the return beacon.
class Routes {
 public:
  Routes(const PlayerData& save, const MapRecord& map, Cell from);

  // In steps, a detour counted for each thing in the way; none when there is no way.
  std::optional<int> cost(const PortRecord& port) const;
  std::vector<Step> to(const PortRecord& port) const;

 private:
  struct Arrival {
    int cost = 0;
    std::optional<Step> by;
  };

  const MapRecord& map_;
  std::map<int, Arrival> reached_;  // by cell number
  IdMap<Arrival> entered_;          // by place code: a step onto it, also from on top of it
};

}  // namespace vesk::test
