#pragma once

#include <string_view>
#include <vector>

#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

class PlayerData;
class Vesk_EventMgr;
struct CommanderConf;

// The captains' tavern. It keeps no state of its own. What a commander does is in ability_model.h.
class CaptainModel {
 public:
  CaptainModel(PlayerData& playerData, Vesk_EventMgr& bus) : playerData_(playerData), bus_(bus) {}

  bool isSigned(std::string_view id) const;
  Verdict isSign(std::string_view id) const;  // can be signed now
  bool canSignAny() const;                    // the hub's red dot
  bool isAsACaptain() const;                  // someone signed has never been appointed

  // Those on offer, then those signed.
  std::vector<const CommanderConf*> listed() const;

  Verdict sign(std::string_view id);

 private:
  bool meetsConditions(const CommanderConf& commander) const;

  PlayerData& playerData_;
  Vesk_EventMgr& bus_;
};

}  // namespace vesk
