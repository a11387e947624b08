/*
 * Turns a commander's single ability into numbers. In battle it changes the stacks of one side in
 * place, either refilling their soldiers or raising one stat of each stack. On the map it answers
 * whether the appointed commander brings extra loot, a transfer or a supply port. The battle path
 * works on the commander it is handed, while the map questions look up the player's appointment
 * themselves.
 */
#include "vesk/captain/ability_model.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {
namespace {

// A negative share lowers the value: a cooldown of 8 with a share of -0.25 gives 6.
double raised(double value, double share) {
  return roundDown(value + value * share);
}

void supply(std::span<StackStats* const> heros, double per, const PlayerData& playerData,
            Random& random) {
  // One roll serves the whole side. An ability of 0.5 gives a middle of 50 and a percent between
  // 40 and 60; at 45, a stack with capacity 30 gains 30 * 45 / 100 = 13 soldiers.
  const int middle = static_cast<int>(std::lround(per * 100));
  const int percent = random.between(std::max(middle - 10, 0), std::min(middle + 10, 100));
  for (StackStats* stack : heros) {
    const int capacity = playerData.unitCapacity(stack->id);
    // A wiped-out stack is not revived, and one above capacity is not cut down to it.
    if (stack->NumCurr <= 0 || stack->NumCurr >= capacity) continue;
    stack->NumCurr = std::min(stack->NumCurr + std::max(capacity * percent / 100, 1), capacity);
    stack->BloodsCurr = stack->Blood * stack->NumCurr;
  }
}

void improve(StackStats& stack, CommanderAbility ability) {
  const double v = ability.value;
  switch (ability.kind) {
    using enum SkillType;
    case cd:
      stack.shortenCooldown(raised(stack.Skill.colddown, -v));
      break;
    case atk:
      stack.ATK = {stack.ATK.min + v, stack.ATK.max + v};
      break;
    case atkPercent:
    case assassin:
    case gun:
    case longrange:
      stack.ATK = {raised(stack.ATK.min, v), raised(stack.ATK.max, v)};
      break;
    case blood:  // below 1 it is a share, not hit points
      stack.setBlood(stack.Blood + (v < 1 ? stack.Blood * v : v));
      break;
    case bloodPercent:
    case soldiers:
      stack.setBlood(raised(stack.Blood, v));
      break;
    case master:
    case shield:
    case doctor:
    case biological:
      // Rounding must not weaken a skill whose power has a fraction.
      stack.Skill.atk = std::max(stack.Skill.atk, raised(stack.Skill.atk, v));
      break;
    default:
      break;
  }
}

std::optional<double> abilityValue(const PlayerData& playerData, SkillType kind) {
  const CommanderConf* commander = playerData.appointedCommander();
  if (!commander || commander->tmpSkillType.kind != kind) return std::nullopt;
  return commander->tmpSkillType.value;
}

}  // namespace

// Both head counts must be set before this runs. The current total is rebuilt from them, so damage
// a stack has already taken is forgotten.
void StackStats::setBlood(double perSoldier) {
  Blood = perSoldier;
  BloodsMax = Blood * NumMax;
  BloodsCurr = Blood * NumCurr;
}

void StackStats::shortenCooldown(double seconds) {
  // The outer min keeps a bonus from lengthening a cooldown: one of 0.8 s stays 0.8 instead of
  // rising to the floor of 1.
  Speed = Skill.colddown = std::min(Skill.colddown, std::max(seconds, 1.0));
}

void battleCaptainBonuses(std::span<StackStats* const> heros, const CommanderConf* commander,
                          const PlayerData& playerData, Random& random) {
  if (!commander) return;
  const CommanderAbility ability = commander->tmpSkillType;
  if (ability.kind == SkillType::supply) return supply(heros, ability.value, playerData, random);
  for (StackStats* stack : heros) improve(*stack, ability);
}

IdMap<double> getBattleWinAddRes(const PlayerData& playerData) {
  for (const SkillType kind : {SkillType::money, SkillType::crystal, SkillType::gas}) {
    // A commander has one ability, so the map holds one entry at most. The name of the kind serves
    // as the item id.
    if (const auto share = abilityValue(playerData, kind)) return {{Id(nameOf(kind)), *share}};
  }
  return {};
}

bool isHaveTransferCap(const PlayerData& playerData) {
  return abilityValue(playerData, SkillType::transfer).has_value();
}

std::optional<double> addSupplyPort(const PlayerData& playerData) {
  return abilityValue(playerData, SkillType::supplyPort);
}

}  // namespace vesk
