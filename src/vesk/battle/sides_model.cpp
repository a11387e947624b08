/*
 * Builds the unit lists that fight a battle and writes the squad's losses back afterwards. Armies
 * pass through sideOf and armyUnit, then take their commander's bonuses if they have one, and then
 * their talents'. A monster is a single unit made straight from its record. The units keep
 * pointers into the tables or to the record, so those have to outlive the side.
 */
#include "vesk/battle/sides_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

// Far above anything that can be earned, and far below where the sums stop being exact.
constexpr double kMostTalent = 1e6;

// What a unit type and a monster's record have in common.
template <class Row>
BattleUnit unitOf(const Row& row, const SkillConf* skill, int count, int capacity) {
  BattleUnit unit;
  unit.id = row.id;
  unit.ATK = {double(row.atkMin), double(row.atkMax)};
  unit.tagNum = row.tagNum;
  unit.SpeedAtk = row.speed;
  unit.NumCurr = std::min(count, kMostSoldiers);
  unit.NumMax = std::min(capacity, kMostSoldiers);
  unit.setBlood(row.blood);
  if (skill) unit.Skill = *skill;
  // Read from the unit's copy, so the skill has to be in place first; without one the default
  // cooldown holds.
  unit.Speed = unit.Skill.colddown;
  return unit;
}

// The limit counts units kept, not entries read: with one negative count among seven entries, the
// other six all get in. An entry of 0 is kept too.
template <class Capacity>
BattleSide sideOf(const Tables& tables, const UnitStacks& entries, Capacity capacity) {
  BattleSide side;
  for (const UnitStack& entry : entries) {
    if (entry.num >= 0 && side.size() < kSideSlots) {
      side.push_back(armyUnit(tables, entry, capacity(entry)));
    }
  }
  return side;
}

void captainBonuses(BattleSide& side, const CommanderConf* commander, const PlayerData& playerData,
                    Random& random) {
  std::vector<StackStats*> stacks;
  for (BattleUnit& unit : side) stacks.push_back(&unit);
  battleCaptainBonuses(stacks, commander, playerData, random);
}

// Drops NaN, infinite and negative values; a negative amount would turn the hit of a damage talent
// into a gain. A class whose talents all fall out gets no entry.
TalentTable bounded(const TalentTable& given) {
  const auto isSound = [](double value) { return std::isfinite(value) && value >= 0; };
  TalentTable xingtu;
  for (const auto& [armsClass, talents] : given) {
    for (const auto& [kind, entry] : talents) {
      if (!isSound(entry.attr1) || !isSound(entry.attr2)) continue;
      xingtu[armsClass][kind] = {entry.attr1, std::min(entry.attr2, kMostTalent)};
    }
  }
  return xingtu;
}

}  // namespace

BattleUnit armyUnit(const Tables& tables, const UnitStack& entry, int capacity) {
  const UnitType* type = tables.arms.find(entry.id);
  if (!type) throw std::out_of_range("not have this arms id:" + entry.id);
  BattleUnit unit = unitOf(*type, &tables.skill.at(type->skill), entry.num, capacity);
  unit.hero = type;
  unit.Hero = entry;
  return unit;
}

// Four kinds change the stats here, once, by their amount alone. The rest are stored in the unit,
// where the battle looks them up through talent(). Each unit needs its `hero`, so a monster's side
// must not come here.
void xingtuBonuses(BattleSide& heros, const TalentTable& xingtu) {
  using enum TalentEffectType;
  for (BattleUnit& unit : heros) {
    const auto talents = xingtu.find(unit.hero->pic);
    if (talents == xingtu.end()) continue;
    for (const auto& [kind, entry] : talents->second) {
      const double amount = entry.attr2;
      if (kind == addHp) {
        unit.setBlood(unit.Blood + amount);
      } else if (kind == addAtk) {
        unit.ATK = {unit.ATK.min + amount, unit.ATK.max + amount};
      } else if (kind == addjineng) {
        unit.Skill.atk += amount;
      } else if (kind == jianCD) {
        unit.shortenCooldown(unit.Skill.colddown - amount);
      } else {
        unit.xingtu[kind] = entry;
      }
    }
  }
}

BattleSide squadSide(const PlayerData& playerData, Random& random) {
  UnitStacks entries = playerData.player.hero.member;
  for (UnitStack& entry : entries) entry.num = playerData.troopCount(entry.id);
  BattleSide side = sideOf(playerData.tables(), entries, [&](const UnitStack& entry) {
    return playerData.unitCapacity(entry.id);
  });
  captainBonuses(side, playerData.appointedCommander(), playerData, random);
  xingtuBonuses(side, initXingTu(playerData));
  return side;
}

BattleSide testSide(const PlayerData& playerData, UnitStacks members) {
  const Tables& tables = playerData.tables();
  std::erase_if(members, [&](const UnitStack& entry) { return !tables.arms.contains(entry.id); });
  // A count above the unit's capacity raises the capacity with it: 500 soldiers where 300 fit give
  // a full stack of 500.
  BattleSide side = sideOf(tables, members, [&](const UnitStack& entry) {
    return std::max(entry.num, playerData.unitCapacity(entry.id));
  });
  xingtuBonuses(side, initXingTu(playerData));
  return side;
}

BattleSide arenaSide(const PlayerData& playerData, const ArenaTeam& team, Random& random) {
  const Tables& tables = playerData.tables();
  BattleSide side = sideOf(tables, team.heros, [](const UnitStack& entry) { return entry.num; });
  captainBonuses(side, tables.commanderConf.find(team.captainid), playerData, random);
  xingtuBonuses(side, bounded(team.xingtu));
  return side;
}

BattleSide monsterSide(const Tables& tables, const MonsterRecord& record,
                       std::optional<int> soldiers) {
  // A given count replaces the record's, and a negative one becomes 0.
  const int num = std::max(soldiers.value_or(record.num), 0);
  BattleSide side{unitOf(record, tables.skill.find(record.skill), num, num)};
  side.front().monster = &record;
  return side;
}

UnitStacks saveSurvivors(PlayerData& playerData, const BattleSide& heros) {
  SaveAction action(playerData);
  UnitStacks losses;
  for (const BattleUnit& unit : heros) {
    for (UnitStack& entry : playerData.player.hero.member) {
      if (entry.id == unit.id) entry = unit.Hero;
    }
    // A stored 50 with 42 left gives 8 fallen and stores 42. With 55 left the difference is
    // negative, and the stored count stays.
    if (const int fallen = playerData.troopCount(unit.id) - unit.NumCurr; fallen > 0) {
      losses.push_back({unit.id, fallen});
      playerData.sqliteUpdateMapGetArms(unit.id, unit.NumCurr);
    }
  }
  return losses;
}

}  // namespace vesk
