#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

class HonorModel;
class PlayerData;
class Vesk_EventMgr;
struct CommanderConf;
struct UnitType;

// What so many soldiers cost of one item.
struct RecruitPrice {
  Id item;
  Count full = 0;
  Count discount = 0;

  Count due() const { return full - discount; }
  bool operator==(const RecruitPrice&) const = default;
};

// The war fortress: recruiting, the squad, its commander and the sortie. It keeps no state of its
// own.
class CastleModel {
 public:
  static constexpr Count kRefillDiamonds = 5;

  CastleModel(PlayerData& playerData, Vesk_EventMgr& bus, HonorModel& honors)
      : playerData_(playerData), bus_(bus), honors_(honors) {}

  // The unit types of the owned barracks, strongest first.
  std::vector<const UnitType*> units() const;

  double getrandomBuyBing() const;  // the share that random events take off a recruit's price
  int freeRoom(std::string_view unit) const;
  std::vector<RecruitPrice> recruitPrices(std::string_view unit, int count) const;
  int affordableRecruits(std::string_view unit) const;  // at the full price
  // The tip names what was paid, or what is short.
  Verdict buyArms(const Id& unit, int count);
  Verdict oneKeyBuyArms();
  // Fills the squad for free. The caller saves the player record.
  void FillUpArms();

  bool isInSquad(std::string_view unit) const;
  Verdict selArms(const Id& unit, bool isOn);

  bool isShowCommander() const;
  std::vector<const CommanderConf*> signedCommanders() const;
  void SetCommander(const Id& id);

  bool isShowtalenttrees() const;  // and the arena
  bool hasUnseenTalentPoints() const;
  void markTalentPointsSeen();

  bool hasMadeSortie() const;
  // The map to open; nothing when the squad has no soldiers.
  std::optional<int> beginSortie();

 private:
  PlayerData& playerData_;
  Vesk_EventMgr& bus_;
  HonorModel& honors_;
};

}  // namespace vesk
