// Normal attacks and skills.
#include "vesk/battle/combat_model.h"

#include <cmath>

namespace vesk {

Combat::Combat(BattleSide own, BattleSide enemy, std::uint64_t seed, BattleListener* listener)
    : sides_{std::move(own), std::move(enemy)},
      seed_(Random(seed).next()),  // neighbouring seeds must not meet when the clock is added
      random_(seed_),
      listener_(listener) {
  for (const Camp camp : {Camp::Own, Camp::Enemy}) {
    std::size_t slot = 0;
    for (BattleUnit& unit : side(camp)) {
      // The side and the index within it are stamped here, whatever the caller had put there; the
      // view places and names its cards by them.
      unit.camp = camp;
      unit.slot = slot++;
      // A unit that arrives without soldiers enters dead, and frozen so that its timers do not
      // run.
      unit.isDead = unit.isFrozen = unit.NumCurr <= 0;
    }
  }
}

bool Combat::isAgainstMonster() const {
  return !side(Camp::Enemy).empty() && side(Camp::Enemy).front().monster;
}

// Null for the monster itself and for every unit in the arena, which tells the caller to draw
// targets from the other side instead.
BattleUnit* Combat::monsterFacing(const BattleUnit& unit) {
  return unit.camp == Camp::Own && isAgainstMonster() ? &side(Camp::Enemy).front() : nullptr;
}

void Combat::AtkFun(BattleUnit& attacker) {
  if (BattleUnit* monster = monsterFacing(attacker)) {
    strike(attacker, *monster);
  } else {
    for (BattleUnit* target : getInjuredHeroK(attacker.tagNum, unitsOf(opposite(attacker.camp)))) {
      strike(attacker, *target);
      // Reported for each unit drawn, even when the blow missed it.
      listener().onInjured(*target);
    }
  }
  if (attacker.hero) listener().onAttack(attacker);
}

// `tar` is the unit that strikes. The bounds are drawn in to whole numbers, so 2.5 to 6.2 becomes
// 3 to 6. The roll counts for each soldier but the bonus once: a roll of 4 with 10 soldiers and a
// bonus of 5 makes 45.
double Combat::getRandomAtk(const BattleUnit& tar) {
  const double roll = random_.between(int(std::ceil(tar.ATK.min)), int(std::floor(tar.ATK.max)));
  return roll * tar.NumCurr + tar.attackBonus();
}

void Combat::strike(BattleUnit& attacker, BattleUnit& target) {
  if (misses(target)) return;
  // Rolled before the talents and the reflection, so these cannot change the number of soldiers
  // that this blow counts.
  const double dmg = getRandomAtk(attacker);
  if (target.monster) {
    attackTalents(attacker, target);
  } else {
    reflect(target, attacker, false);
  }
  target.BloodsCurr -= target.absorb(dmg);
  // Shows the whole blow: if absorb() lets 70 of 100 through, the blood falls by 70 and the number
  // reads -100. monsterSkillAtk shows the 70.
  showDmgNum(target, -dmg);
  hurtCB(target);
}

// The damage code in heroSkillAtk and monsterSkillAtk recounts its targets but marks nobody dead.
// hurtCB does that here, once the cast is through.
void Combat::SkillFun(BattleUnit& caster) {
  if (BattleUnit* monster = monsterFacing(caster)) {
    heroSkillAtk(*monster, caster);
    hurtCB(*monster);
    hurtCB(caster);
    return;
  }
  const Units drawn = getInjuredHeroK(caster.tagNum, unitsOf(opposite(caster.camp)));
  monsterSkillAtk(caster, drawn);
  for (BattleUnit* unit : drawn) {
    listener().onInjured(*unit);
    hurtCB(*unit);
  }
}

void Combat::monsterSkillAtk(BattleUnit& caster, const Units& drawn) {
  const SkillConf& skill = caster.Skill;
  // A second draw, out of the units that SkillFun drew. With a caster's tagNum of 5 and a skill's
  // of 3, at most 3 units are hit, though all those drawn first are reported as injured.
  const Units targets = getInjuredHeroK(skill.tagNum, drawn);
  if (skill.duration > 0) return castTimed(caster, caster.NumCurr, caster, targets);
  if (skill.tType == SkillEffectType::jiaxue) return castHeal(caster, caster.NumCurr);
  if (skill.tType != SkillEffectType::jianxue) return;

  // Not shared out: 20 soldiers with an atk of 3 send 60 against every target.
  const double power = skill.atk * caster.NumCurr;
  showSkill(caster, caster);
  for (BattleUnit* target : targets) {
    if (misses(*target)) continue;
    const double rest = target->absorb(power);
    reflect(*target, caster, true);
    showDmgNum(*target, -rest);
    target->BloodsCurr -= rest;
    recount(*target);
  }
}

void Combat::heroSkillAtk(BattleUnit& monster, BattleUnit& caster) {
  const SkillConf& skill = caster.Skill;
  const int castNum = caster.NumCurr;  // before a leech brings soldiers back
  skillTalents(caster, monster);
  if (skill.duration > 0) {
    // The anchor picks the side that a timed heal or shared bonus goes to, so it has to follow the
    // skill's target.
    return castTimed(caster, castNum, skill.target == SkillTarget::Enemy ? monster : caster,
                     {&monster});
  }
  if (skill.tType == SkillEffectType::jiaxue) return castHeal(caster, castNum);
  if (skill.tType != SkillEffectType::jianxue) return;

  showSkill(caster, caster);
  // A tick may have killed the monster since a unit last acted, and the battle is still open then.
  if (monster.isDead || misses(monster)) return;
  const double power = skill.atk * castNum;
  monster.BloodsCurr -= monster.absorb(power);
  showDmgNum(monster, -power);
  recount(monster);
}

void Combat::castHeal(BattleUnit& caster, int castNum) {
  for (BattleUnit* receiver : getAddBloodTar(caster, caster.Skill)) {
    showSkill(*receiver, caster);
    const double amount = caster.Skill.atk * castNum + healBonus(*receiver, castNum);
    showDmgNum(*receiver, amount);
    receiver->heal(amount);
    recount(*receiver);
  }
}

// Heals and shared attack bonuses go to the side of `anchor`.
void Combat::castTimed(BattleUnit& caster, int castNum, BattleUnit& anchor, const Units& enemies) {
  const SkillConf& skill = caster.Skill;
  const bool isOnOwn = skill.target == SkillTarget::Own;
  // What the skill's target asks for; a heal or a shared attack bonus replaces this list below.
  Units receivers = isOnOwn ? Units{&caster} : enemies;
  bool isShared = true;
  if (skill.tType == SkillEffectType::jiaxue) {
    receivers = getAddBloodTar(anchor, skill);
  } else if (skill.tType == SkillEffectType::jiagongs) {
    receivers = getAddAtkTar(anchor, skill);
  } else {
    isShared = false;
  }
  // A monster's effect can miss unless it is aimed at its own side; any other caster's can miss
  // unless it is shared.
  const bool canMiss = caster.monster ? !isOnOwn : !isShared;
  for (BattleUnit* receiver : receivers) {
    if (canMiss && misses(*receiver)) continue;
    showSkill(*receiver, caster);
    addBuff(*receiver, skill, castNum);
  }
}

// Also reports the miss, so it should be asked once for each hit.
bool Combat::misses(const BattleUnit& target) {
  if (!target.notAttacked()) return false;
  listener().onMiss(target);
  return true;
}

void Combat::showSkill(const BattleUnit& unit, const BattleUnit& caster) {
  if (caster.hero && !caster.Skill.effect.empty()) listener().onSkillEffect(unit, caster.Skill);
}

// Losses are negative and heals positive; an amount of 0 shows nothing.
void Combat::showDmgNum(const BattleUnit& unit, double amount, bool special) {
  if (amount != 0) listener().onAmount(unit, amount, special);
}

// Has to follow a change of blood, or NumCurr, Hero.num and the troop bar keep the old count.
void Combat::recount(BattleUnit& unit) {
  unit.recount();
  unit.Hero.num = unit.NumCurr;
  listener().onRecount(unit);
}

void Combat::hurtCB(BattleUnit& unit) {
  recount(unit);
  if (unit.NumCurr == 0) {
    unit.isDead = unit.isFrozen = true;
    // This also drops a pending stun, whose last tick would otherwise unfreeze the dead unit and
    // set its timers going.
    unit.buffs.clear();
    listener().onBuffsChanged(unit);
  }
  listener().onHurt(unit);
}

}  // namespace vesk
