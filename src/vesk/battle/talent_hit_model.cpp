// The talents that act during a battle. Their amounts are flat and pass any shield.
#include <cmath>

#include "vesk/battle/combat_model.h"

namespace vesk {

using enum TalentEffectType;

void Combat::reflect(BattleUnit& struck, BattleUnit& attacker, bool isSkill) {
  xingtuDmg(attacker, struck.talent(fantan));
  xingtuDmg(attacker, struck.talent(isSkill ? fanjineng : fanwuli));
}

void Combat::attackTalents(BattleUnit& hero, BattleUnit& monster) {
  if (isCrit(hero.talent(wulibaoji))) xingtuDmg(monster, hero.talent(wulibaoji));

  ++hero.wuligongjicishu;
  const TalentEntry* nth = hero.talent(Nci);
  if (nth && nth->attr1 >= 1 && std::fmod(hero.wuligongjicishu, nth->attr1) == 0) {
    xingtuDmg(monster, nth);
  }

  const TalentEntry* fury = hero.talent(shixue);
  if (fury && hero.BloodsCurr <= hero.BloodsMax * fury->attr1) xingtuDmg(monster, fury);
}

void Combat::skillTalents(BattleUnit& hero, BattleUnit& monster) {
  if (isCrit(hero.talent(jinengbaoji))) xingtuDmg(monster, hero.talent(jinengbaoji));
  if (const TalentEntry* leech = hero.talent(xixue)) {
    showDmgNum(hero, leech->attr2, true);
    hero.heal(leech->attr2);
    hurtCB(hero);
  }
}

// The chance has to beat the roll, so even a chance of 1 fails once in a hundred.
bool Combat::isCrit(const TalentEntry* talent) {
  return talent && talent->attr1 > random_.between(1, 100) / 100.0;
}

void Combat::xingtuDmg(BattleUnit& target, const TalentEntry* talent) {
  if (!talent) return;
  showDmgNum(target, -talent->attr2, true);
  target.BloodsCurr -= talent->attr2;
  hurtCB(target);
}

double Combat::healBonus(const BattleUnit& receiver, int castNum) {
  const TalentEntry* bonus = receiver.talent(zhiliaoAdd);
  return bonus ? bonus->attr2 * castNum : 0;
}

}  // namespace vesk
