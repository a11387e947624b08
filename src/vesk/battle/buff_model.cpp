// Timed effects. One that holds has a single tick, at its end; the others tick every second.
#include "vesk/battle/combat_model.h"

namespace vesk {

void Combat::start(BattleTimer& timer) {
  timer.left = timer.period;
  timer.turn = ++turns_;
}

void Combat::addBuff(BattleUnit& tar, const SkillConf& skill, int castNum) {
  if (skill.duration <= 0 || tar.isDead) return;
  const double amount = skill.atk * castNum;
  Buff buff{.id = ++buffid_, .skill = &skill, .ticksLeft = 1};
  switch (skill.tType) {
    using enum SkillEffectType;
    case jiagong:
    case jiagongs:
      buff.atk = amount;
      break;
    case hudun:
      buff.shieldBlood = amount;
      break;
    case xuanyun:
      tar.isFrozen = true;
      break;
    case jiaxue:
      buff.blood = healBonus(tar, castNum);
      [[fallthrough]];
    case jianxue:
    case yingsheng:
      buff.blood += amount;
      buff.ticksLeft = skill.duration;
      break;
  }
  buff.timer.period = skill.duration * kBattleSecond / buff.ticksLeft;
  start(buff.timer);
  tar.buffs.push_back(buff);
  listener().onBuffsChanged(tar);
}

void Combat::tick(BattleUnit& holder, Buff& buff) {
  start(buff.timer);
  --buff.ticksLeft;
  // A holder that dies of the tick loses its effects, and `buff` with them.
  switch (buff.skill->tType) {
    using enum SkillEffectType;
    case jiagong:
    case jiagongs:
      hurtCB(holder);
      break;
    case hudun:
      break;
    case xuanyun:  // the first stun to end frees the unit
      holder.isFrozen = false;
      break;
    case jiaxue:
      showDmgNum(holder, buff.blood);
      holder.heal(buff.blood);
      hurtCB(holder);
      break;
    case jianxue:
    case yingsheng:
      showDmgNum(holder, -buff.blood);
      holder.BloodsCurr -= buff.blood;
      hurtCB(holder);
      break;
  }
  if (std::erase_if(holder.buffs, [](const Buff& each) { return each.ticksLeft == 0; }) > 0) {
    listener().onBuffsChanged(holder);
  }
}

}  // namespace vesk
