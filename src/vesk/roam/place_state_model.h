#pragma once

#include <string_view>

#include "base/clock.h"
#include "vesk/edit/ids.h"

namespace vesk {

class PlayerData;
struct PortRecord;

inline constexpr std::string_view kBlankPlace = "space.png";

struct PortState {
  bool isShow = true;
  std::string_view portPic = kBlankPlace;
  bool isClose = false;  // a shop that is sold out
  bool isOccupation = false;
  bool CanNotEnter = false;  // used on this sortie, or waiting
  bool isThrough = true;
  UnixTime towerWait = 0;  // seconds until a hidden tower is back

  bool isDrawn() const { return isShow && !isClose; }
};

// What a place is now, from its record, its saved row and the sortie's marks. `InPortNum` counts
// the place entries since the map was opened; a monster that waits from an earlier opening raises
// it.
PortState placeState(PlayerData& playerData, int mapId, const PortRecord& port, int& InPortNum);

bool areAllOccupied(const PlayerData& playerData, int mapId, const IdSet& codes);

}  // namespace vesk
