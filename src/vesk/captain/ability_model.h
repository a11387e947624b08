#pragma once

#include <optional>
#include <span>

#include "vesk/edit/army_records.h"

namespace vesk {

class PlayerData;
class Random;

// The numbers of a stack in battle that bonuses change. A battle's unit record derives from it.
struct StackStats {
  struct Range {
    double min = 0;
    double max = 0;
  };

  Id id;             // unit type
  Range ATK;         // one soldier's normal attack
  double Blood = 0;  // one soldier's hit points
  int NumMax = 0;
  int NumCurr = 0;
  double BloodsMax = 0;
  double BloodsCurr = 0;
  SkillConf Skill;   // a copy
  double Speed = 0;  // the period of the skill timer

  // Sets `Blood`, and the hit points of the stack with it.
  void setBlood(double perSoldier);
  // Sets the skill's cooldown and `Speed`, but not below 1 s: at 0 the skill would never be cast.
  void shortenCooldown(double seconds);
};

// Applies a commander's battle ability to every stack of one side, whatever its class. On the map
// that is `playerData.appointedCommander()`, in the arena `commanderConf.find(id)`; null is nobody.
// `playerData` gives the unit capacities that a refill counts from, also for a rival's side.
void battleCaptainBonuses(std::span<StackStats* const> heros, const CommanderConf* commander,
                          const PlayerData& playerData, Random& random);

// The appointed commander's abilities on the map.
IdMap<double> getBattleWinAddRes(const PlayerData& playerData);  // item id → share of extra loot
bool isHaveTransferCap(const PlayerData& playerData);
std::optional<double> addSupplyPort(const PlayerData& playerData);

}  // namespace vesk
