#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vesk/edit/ids.h"

namespace vesk {

class PlayerData;
class Vesk_EventMgr;
struct Sys;

// The numbers are the keys of `cityConf`.
enum class Section { Basic = 1, Blackshop, Technology, Army, Captain };

inline Id idOf(Section section) {
  return std::to_string(static_cast<int>(section));
}

// What the hub shows: its sections, its red dots and its resource list.
class HubModel {
 public:
  HubModel(PlayerData& playerData, Sys& sys, Vesk_EventMgr& bus)
      : playerData_(playerData), sys_(sys), bus_(bus) {}

  std::vector<Section> sections() const;

  bool isShowBlink_Port(Section section) const;
  bool hasFortressDot() const;
  bool hasMiningDot() const;

  // The diamond first, held or not.
  std::vector<Id> listedItems() const;

  // The robot's welcome between winning a planet and landing on the next, once in a run; else "".
  std::string takeNewMapDialogue();

 private:
  bool isShown(Section section) const;
  bool isShowCityItem(std::string_view id) const;

  PlayerData& playerData_;
  Sys& sys_;
  Vesk_EventMgr& bus_;
};

}  // namespace vesk
