#include "vesk/battle/unit_model.h"

#include <algorithm>
#include <cmath>

namespace vesk {

bool BattleUnit::has(SkillEffectType kind) const {
  return std::ranges::any_of(buffs, [kind](const Buff& buff) { return buff.skill->tType == kind; });
}

double BattleUnit::attackBonus() const {
  double sum = 0;
  for (const Buff& buff : buffs) sum += buff.atk;
  return sum;
}

double BattleUnit::absorb(double dmg) {
  for (Buff& buff : buffs) {
    const double taken = std::min(buff.shieldBlood, dmg);
    buff.shieldBlood -= taken;
    dmg -= taken;
  }
  return dmg;
}

void BattleUnit::heal(double amount) {
  // A stack may stand above its capacity, and a heal must not cut it down to that.
  BloodsCurr = std::max(BloodsCurr, std::min(BloodsCurr + amount, BloodsMax));
}

void BattleUnit::recount() {
  constexpr double kHair = 1e-9;  // 3 soldiers of 20.1 hit points must not come out as 4
  NumCurr = BloodsCurr > 0 ? std::max(1, int(std::ceil(BloodsCurr / Blood - kHair))) : 0;
}

const TalentEntry* BattleUnit::talent(TalentEffectType kind) const {
  const auto found = xingtu.find(kind);
  return found == xingtu.end() ? nullptr : &found->second;
}

}  // namespace vesk
