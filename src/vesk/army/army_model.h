#pragma once

#include <string_view>
#include <vector>

#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

class PlayerData;
class Vesk_EventMgr;
struct Barracks;
struct BarracksLevel;

// The military base: building, levelling and advancing barracks. It keeps no state of its own.
class ArmyModel {
 public:
  // An advanced barracks is only on offer as the advancement of its base.
  enum class Offer { Plain, Advancement };

  ArmyModel(PlayerData& playerData, Vesk_EventMgr& bus) : playerData_(playerData), bus_(bus) {}

  int savedLevel(std::string_view id) const;  // 0 when never built
  bool isOwned(std::string_view id) const;
  bool isResearched(std::string_view technology) const;

  bool isShowArmy(std::string_view id, Offer offer = Offer::Plain) const;
  Verdict isLvUp(std::string_view id, Offer offer = Offer::Plain) const;
  bool isAdvanced(std::string_view id) const;      // can be advanced now
  bool isShowAdvanced(std::string_view id) const;  // has been advanced
  bool canImprove(std::string_view id) const { return isLvUp(id) || isAdvanced(id); }
  bool canImproveAny() const;  // the hub's red dot

  // What the barracks would buy next: a level of its own, or the first of its advanced form. Null
  // when it is complete.
  const BarracksLevel* nextPurchase(std::string_view id) const;
  // The barracks on offer, in the order of the list.
  std::vector<const Barracks*> listed() const;

  // While the tutorial lock is on, the very first barracks puts its unit into the empty squad.
  Verdict lvUp(std::string_view id, bool isTutorialLocked);
  Verdict advancedUp(std::string_view id);

 private:
  bool isAtTop(const Barracks& barracks) const;
  int buyNextLevel(const Barracks& barracks);
  void announce(const Barracks& barracks);

  PlayerData& playerData_;
  Vesk_EventMgr& bus_;
};

}  // namespace vesk
