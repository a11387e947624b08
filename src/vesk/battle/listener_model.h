#pragma once

#include "vesk/battle/unit_model.h"

namespace vesk {

// Is told what happens in a battle, in the order in which it happens. It changes nothing.
class BattleListener {
 public:
  virtual ~BattleListener() = default;

  virtual void onCast(const BattleUnit& /*caster*/) {}
  // A skill's effect is to be seen on the unit, or from it.
  virtual void onSkillEffect(const BattleUnit&, const SkillConf&) {}
  virtual void onAttack(const BattleUnit& /*attacker*/) {}  // not for a monster
  // After the whole of a cast or a normal attack.
  virtual void onActed(const BattleUnit&) {}

  // Hit points gained or lost, never 0. A talent's are `special`.
  virtual void onAmount(const BattleUnit&, double /*amount*/, bool /*special*/) {}
  virtual void onMiss(const BattleUnit&) {}
  virtual void onInjured(const BattleUnit&) {}  // it was drawn as a target
  virtual void onRecount(const BattleUnit&) {}
  virtual void onHurt(const BattleUnit&) {}  // by a hit, a heal or a tick; it may be dead now
  virtual void onBuffsChanged(const BattleUnit&) {}

  virtual void onDecided(bool /*isWin*/) {}
};

}  // namespace vesk
