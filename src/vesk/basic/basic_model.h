#pragma once

#include <string_view>
#include <vector>

#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

class Vesk_EventMgr;
struct Building;

// Base construction: raising buildings. It keeps no state of its own.
class BasicModel {
 public:
  BasicModel(PlayerData& playerData, Vesk_EventMgr& bus) : playerData_(playerData), bus_(bus) {}

  int savedLevel(std::string_view id) const;  // 0 when not built
  // The tip names the short items; there is none when mines are short or the building is complete.
  Verdict isLvUp(std::string_view id) const;
  bool canLvUpAny() const;  // the hub's red dot
  // The buildings on offer, in the order of the list.
  std::vector<const Building*> listed() const;

  Verdict lvUp(std::string_view id);

 private:
  bool lacksMines(const Building& building) const;

  PlayerData& playerData_;
  Vesk_EventMgr& bus_;
};

}  // namespace vesk
