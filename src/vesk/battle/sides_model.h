#pragma once

#include <optional>

#include "vesk/battle/unit_model.h"

namespace vesk {

class PlayerData;
class Random;
struct Tables;

// In a stack; far above any barracks.
inline constexpr int kMostSoldiers = 100'000;

// An army as the arena knows it.
struct ArenaTeam {
  UnitStacks heros;
  TalentTable xingtu;
  Id captainid;  // "" for none

  bool operator==(const ArenaTeam&) const = default;
};

// The sides of a battle, with their commander's and their talents' bonuses. Entries with a negative
// count and those beyond the sixth are left out; an unknown unit type throws std::out_of_range.

// The squad with its stored counts.
BattleSide squadSide(const PlayerData& playerData, Random& random);
// The developer panel's: no commander, and unknown unit types are left out.
BattleSide testSide(const PlayerData& playerData, UnitStacks members);
// May come from anyone: counts and talent values are bounded, and senseless talents dropped.
BattleSide arenaSide(const PlayerData& playerData, const ArenaTeam& team, Random& random);
// The record must outlive the side.
BattleSide monsterSide(const Tables& tables, const MonsterRecord& record,
                       std::optional<int> soldiers = {});

// A stack without bonuses.
BattleUnit armyUnit(const Tables& tables, const UnitStack& entry, int capacity);
void xingtuBonuses(BattleSide& heros, const TalentTable& xingtu);

// Stores the squad's losses, as one action, and gives them. Soldiers gained in the battle are not
// kept.
UnitStacks saveSurvivors(PlayerData& playerData, const BattleSide& heros);

}  // namespace vesk
