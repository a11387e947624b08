/*
 * Builds a place's state in layers: the saved row, the record's picture, the sortie's mark, then
 * the show and hide conditions. Later layers overwrite earlier ones, so their order decides the
 * result. The state is new on each call, but the marks and the entry counter passed in may change
 * on the way.
 */
#include "vesk/roam/place_state_model.h"

#include <algorithm>

#include "sys/sys.h"
#include "vesk/edit/map_records.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

void applyMark(PortState& state, PlaceMark& mark, const PortRecord& port, UnixTime now,
               int& InPortNum) {
  // With a wait of w entries and a mark at 7, a reopened map counts from 0, below 7, so the
  // counter jumps to 7 + w. The place is still closed at that count and opens with the next entry.
  if (port.type == PortType::WOW) {
    if (!mark.time) mark.time = InPortNum;
    const UnixTime back = *mark.time + Sys::WOWTIME;
    if (InPortNum < *mark.time) InPortNum = static_cast<int>(back);
    state.CanNotEnter = InPortNum <= back;
  } else if (port.type == PortType::Tower) {
    // A mark without a time is dated one full wait back, so the remaining wait comes out as 0.
    if (!mark.time) mark.time = now - Sys::TowerTIME;
    state.towerWait = std::max<UnixTime>(*mark.time + Sys::TowerTIME - now, 0);
    state.CanNotEnter = state.towerWait > 0;
    state.isShow = !state.CanNotEnter;
  } else if (mark.CanNotEnter && port.type == PortType::Supplystationplace) {
    state.CanNotEnter = true;
    state.portPic = "occupysupplystation.png";
  } else if (port.isMine()) {
    state.CanNotEnter = mark.CanNotEnter;
  }
}

}  // namespace

// An empty set gives true, which is why placeState tests hideConditions for being empty but passes
// showConditions as they are.
bool areAllOccupied(const PlayerData& playerData, int mapId, const IdSet& codes) {
  return std::ranges::all_of(
      codes, [&](const Id& code) { return playerData.isPlaceOccupied(mapId, code); });
}

PortState placeState(PlayerData& playerData, int mapId, const PortRecord& port, int& InPortNum) {
  PortState state;
  if (const PlaceRow* saved = playerData.findPlace(mapId, port.id)) {
    state.isOccupation = saved->isOccupation;
    state.isClose = saved->Other.isClose.value_or(false);
  }
  const std::string& pic = state.isOccupation ? port.occupypic : port.pic;
  // The state only views the record's string, so `port` must outlive it.
  if (!pic.empty()) state.portPic = pic;

  SortieState& temp = playerData.player.temp;
  if (port.type == PortType::ToTransfer && !temp.ToTransfer) state.isShow = false;
  if (const auto mark = temp.port.find(port.id); mark != temp.port.end()) {
    applyMark(state, mark->second, port, playerData.now(), InPortNum);
  }

  const bool isGone =
      !port.hideConditions.empty() && areAllOccupied(playerData, mapId, port.hideConditions);
  if (isGone || !areAllOccupied(playerData, mapId, port.showConditions)) state.isShow = false;
  state.isThrough = port.type != PortType::Obstacle || isGone;
  return state;
}

}  // namespace vesk
