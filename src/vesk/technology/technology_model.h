#pragma once

#include <string_view>
#include <vector>

#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

class Vesk_EventMgr;
struct TechnologyConf;

// The technology centre: buying technologies, each once. It keeps no state of its own.
class TechnologyModel {
 public:
  TechnologyModel(PlayerData& playerData, Vesk_EventMgr& bus)
      : playerData_(playerData), bus_(bus) {}

  bool isOwned(std::string_view id) const;
  bool isShow(std::string_view id) const;  // its prerequisites are owned
  Verdict isBuy(std::string_view id) const;
  bool canBuyAny() const;  // the hub's red dot
  // Those on offer and those owned, in the order of the list.
  std::vector<const TechnologyConf*> listed() const;

  // After a success the tip is the news, as it was logged.
  Verdict buy(std::string_view id);

 private:
  std::string barracksOpenedBy(std::string_view id) const;

  PlayerData& playerData_;
  Vesk_EventMgr& bus_;
};

}  // namespace vesk
