#pragma once

#include "engine/sprite.h"
#include "vesk/battle/unit_model.h"
#include "vesk/vesk_public/context.h"
#include "vesk/xui/text.h"

namespace vesk {

// A unit's troop bar, centred on its position. It shows soldiers, never hit points.
class BloodBarClass : public Node {
 public:
  BloodBarClass(const Context& context, Vec2 at, std::string_view fill, std::string_view mark,
                int capacity);

  void SetBlood(int count);
  // From the fill's lower left corner.
  Text& placeLabel(Vec2 at, float fontSize);

 private:
  const Words& words_;
  int Max_;
  ProgressTimer* BarLy_;
  Text* LableLy_;
};

// Shows how far a unit's attack timer has come, and plays skills' effects. The timers themselves
// run in the `Battle`.
class TimerBar : public Node {
 public:
  virtual void show(const BattleUnit& unit);
  void PlayAnimation(const SkillConf& skill);

 protected:
  // Effects that are aimed at the enemy play in `playAnimationNode`.
  TimerBar(const Context& context, Vec2 at, std::string_view frame, Node& playAnimationNode);

  const Context& context_;

 private:
  ProgressTimer& atkBarLy_;
  Node& playAnimationNode_;
};

class SkillMonsterBarClass final : public TimerBar {
 public:
  SkillMonsterBarClass(const Context& context, Vec2 at, Node& playAnimationNode)
      : TimerBar(context, at, "MonsterSkillBar.png", playAnimationNode) {}
};

// A card's timers: the skill's is a ring around the class icon.
class SkillBarClass final : public TimerBar {
 public:
  SkillBarClass(const Context& context, ArmsClass armsClass, bool isTurned,
                Node& playAnimationNode);

  void show(const BattleUnit& unit) override;
  void flashIcon();
  void PlayAtkAnimation(AtkAct atkAct);

 private:
  ProgressTimer* BarLy_;
  Sprite* actIcon_;
};

}  // namespace vesk
