#pragma once

#include <cstdint>
#include <vector>

#include "vesk/battle/talent_model.h"
#include "vesk/captain/ability_model.h"
#include "vesk/playerdata/player_record.h"

namespace vesk {

struct MonsterRecord;

// Battle time is whole microseconds, so it adds up alike however the frames cut it.
using Micros = std::int64_t;
inline constexpr Micros kBattleSecond = 1'000'000;

struct BattleTimer {
  Micros period = 0;  // 0 never runs
  Micros left = 0;
  std::uint64_t turn = 0;  // of two that fall due together, the one started first fires first

  float progress() const { return period > 0 ? 1 - float(left) / float(period) : 0; }
};

// A timed effect on a unit.
struct Buff {
  int id = 0;
  const SkillConf* skill = nullptr;  // the caster's copy
  double atk = 0;                    // added once to each normal attack
  double blood = 0;                  // healed or taken at each tick
  double shieldBlood = 0;            // a used-up shield stays, and still draws fire
  int ticksLeft = 0;
  BattleTimer timer;
};

enum class Camp { Own, Enemy };

// One stack of soldiers in a battle: of an army, or a map's monster.
struct BattleUnit : StackStats {
  const UnitType* hero = nullptr;  // one of these two is set
  const MonsterRecord* monster = nullptr;
  UnitStack Hero;  // its army's entry, with the count of the last recount
  int tagNum = 1;
  double SpeedAtk = 0;  // the period of the attack timer
  ClassTalents xingtu;

  // The battle sets and changes the rest.
  Camp camp = Camp::Own;
  std::size_t slot = 0;  // from 0
  bool isDead = false;
  bool isFrozen = false;  // both timers stand still
  BattleTimer skillTimer, atkTimer;
  std::vector<Buff> buffs;  // oldest first
  int wuligongjicishu = 0;  // normal attacks that did not miss

  bool notAttacked() const { return has(SkillEffectType::yingsheng); }
  bool isShield() const { return has(SkillEffectType::hudun); }
  bool has(SkillEffectType kind) const;
  double attackBonus() const;
  // Lets the shields take what they can, oldest first. Gives what gets through.
  double absorb(double dmg);
  void heal(double amount);
  // Sets `NumCurr` from the hit points.
  void recount();
  const TalentEntry* talent(TalentEffectType kind) const;  // null without it
};

inline constexpr std::size_t kSideSlots = 6;
using BattleSide = std::vector<BattleUnit>;

}  // namespace vesk
