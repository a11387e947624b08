#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

#include "vesk/battle/battle_model.h"
#include "vesk/battle/sides_model.h"
#include "vesk/edit/map_records.h"

namespace vesk::test {

// A stack with round numbers that does nothing until it is given a timer or is told to act.
struct Stack {
  int num = 10;
  int capacity = num;
  double blood = 10;
  double atk = 1;
  int tagNum = 1;
  double every = 0;  // seconds between normal attacks
  SkillConf skill{};
  ClassTalents talents{};
};
using Stacks = std::vector<Stack>;

inline SkillConf skillOf(SkillEffectType kind, double atk, int duration = 0,
                         SkillTarget target = SkillTarget::Enemy, int tagNum = 1,
                         double colddown = 0) {
  return {.colddown = colddown,
          .atk = atk,
          .tagNum = tagNum,
          .target = target,
          .effect = "effect",
          .tType = kind,
          .duration = duration};
}

// A battle of such stacks, and what was seen of it: "a -5" is a number over the first own unit,
// "Y miss" a miss on the second enemy, "X !-3" a talent's number.
class Bout : BattleListener {
 public:
  enum Against { Monster, Army };

  Bout(const Stacks& own, Against against, const Stacks& enemy, std::uint64_t seed = 1)
      : battle(sideOf(own, Army), sideOf(enemy, against), seed, this) {}

  BattleUnit& operator[](char name) {
    return name >= 'a' ? battle.side(Camp::Own).at(name - 'a')
                       : battle.side(Camp::Enemy).at(name - 'X');
  }
  // Since the last call.
  std::string seen() { return std::exchange(seen_, {}); }

 private:
  BattleSide sideOf(const Stacks& stacks, Against against) const {
    BattleSide side;
    for (const Stack& stack : stacks) {
      BattleUnit& unit = side.emplace_back();
      unit.hero = against == Army ? &type_ : nullptr;
      unit.monster = against == Army ? nullptr : &record_;
      unit.NumCurr = stack.num;
      unit.NumMax = stack.capacity;
      unit.setBlood(stack.blood);
      unit.ATK = {stack.atk, stack.atk};
      unit.tagNum = stack.tagNum;
      unit.SpeedAtk = stack.every;
      unit.Skill = stack.skill;
      unit.Speed = stack.skill.colddown;
      unit.xingtu = stack.talents;
    }
    return side;
  }

  void note(const BattleUnit& unit, const std::string& what) {
    const char name = char((unit.camp == Camp::Own ? 'a' : 'X') + unit.slot);
    seen_ += fmt::format("{}{} {}", seen_.empty() ? "" : ", ", name, what);
  }
  void onAmount(const BattleUnit& unit, double amount, bool special) override {
    note(unit, fmt::format("{}{:+}", special ? "!" : "", amount));
  }
  void onMiss(const BattleUnit& unit) override { note(unit, "miss"); }
  void onInjured(const BattleUnit& unit) override { note(unit, "flash"); }
  void onAttack(const BattleUnit& unit) override { note(unit, "fires"); }
  void onSkillEffect(const BattleUnit& unit, const SkillConf&) override { note(unit, "effect"); }

  UnitType type_;
  MonsterRecord record_;
  std::string seen_;

 public:
  Battle battle;
};

}  // namespace vesk::test
