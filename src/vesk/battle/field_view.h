#pragma once

#include "vesk/battle/bars_view.h"
#include "vesk/battle/battle_model.h"
#include "vesk/battle/numbers_view.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {

// What the two battle screens share: it runs a `Battle` on the game clock and shows its units.
class BattleField : public Screen, protected BattleListener {
 protected:
  // What is shown of one unit. A monster has no card.
  struct UnitNodes {
    BloodBarClass* BloodBar = nullptr;
    TimerBar* SkillBar = nullptr;
    DmgPortNode* dmgPortNode = nullptr;
    Node* nodeSkill = nullptr;  // holds the icons of its timed effects
    float iconStep = 0;
    SkillBarClass* cardBar = nullptr;
    Node* injured = nullptr;
    Node* deadLay = nullptr;
  };

  BattleField(const Context& context, Node& parent, BattleSide own, BattleSide enemy);

  // The enemy's are the mirror image at the top of the screen.
  void addCard(const BattleUnit& unit, int capacity, Node& playAnimationNode);
  void addUnit(const BattleUnit& unit, const UnitNodes& nodes);
  // Once every unit has been added.
  void StartBattle();
  // At half size, and growing.
  Node& addBanner(bool isWin, Vec2 at);

  const Context& context() const { return *this; }

  void onAmount(const BattleUnit& unit, double amount, bool special) override;
  void onHurt(const BattleUnit& unit) override;

  Battle battle;
  Node& bg;
  Node& cg;
  Node& fg;

 private:
  UnitNodes& nodesOf(const BattleUnit& unit) { return nodes_[std::size_t(unit.camp)][unit.slot]; }
  void advance(double seconds);

  void onCast(const BattleUnit& caster) override;
  void onSkillEffect(const BattleUnit& unit, const SkillConf& skill) override;
  void onAttack(const BattleUnit& attacker) override;
  void onMiss(const BattleUnit& unit) override;
  void onInjured(const BattleUnit& unit) override;
  void onRecount(const BattleUnit& unit) override;
  void onBuffsChanged(const BattleUnit& unit) override;

  std::array<std::array<UnitNodes, kSideSlots>, 2> nodes_;
};

}  // namespace vesk
