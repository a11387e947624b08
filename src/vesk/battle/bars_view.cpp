/*
 * Draws a unit's soldiers and timers as progress bars and plays the pictures, particles and sounds
 * of its attacks and skills. The bars hold no running state of the battle: their owner passes in a
 * count or a BattleUnit, which they turn into a percentage. SkillBarClass adds a dial for the
 * skill timer to TimerBar's attack bar, and one call of show() refreshes both. The nodes added for
 * an animation remove themselves when it ends.
 */
#include "vesk/battle/bars_view.h"

#include <fmt/core.h>

#include "engine/particles.h"
#include "vesk/edit/tables.h"
#include "vesk/xui/sounds.h"
#include "vesk/xui/xui.h"

namespace vesk {
namespace {

constexpr int kMostCells = 30;
constexpr Vec2 kClassIcon{-62, 30};

// Filled by position, so {6, 2, 1} means 6 frames, 2 passes and 1 sprite; PlayAtkAnimation unpacks
// it in the same order.
struct AttackAnimation {
  int frames = 0;
  int passes = 0;
  int sprites = 0;
};

AttackAnimation animationOf(AtkAct atkAct) {
  switch (atkAct) {
    using enum AtkAct;
    case boxing:
      return {6, 2, 1};
    case jiqiang:
      return {3, 2, 2};
    case jiguang:
      return {4, 3, 2};
    case lvguang:
      return {9, 1, 2};
    case zhongpao:
      return {4, 2, 1};
    case shandian:
      return {8, 1, 1};
  }
  // A value without a case gets no sprites, which keeps PlayAtkAnimation from calling front() on
  // its empty frame list.
  return {};
}

ProgressTimer& addFill(Node& parent, const SpriteFrame& frame, Vec2 at,
                       ProgressTimer::Fill fill = ProgressTimer::Fill::FromLeft) {
  auto& bar = parent.add<ProgressTimer>(frame, fill);
  bar.setAnchor(ap::center);
  bar.setPosition(at);
  return bar;
}

}  // namespace

BloodBarClass::BloodBarClass(const Context& context, Vec2 at, std::string_view fill,
                             std::string_view mark, int capacity)
    : words_(context.words), Max_(capacity) {
  Xui& xui = context.xui;
  setPosition(at);
  // The empty bar's picture has the fill's name with a 2 added: HeroBloodBarBg.png lies on
  // HeroBloodBarBg2.png.
  xui.addSprite(*this, fmt::format("{}2.png", fill.substr(0, fill.find('.'))));
  BarLy_ = &addFill(*this, xui.frame(fill), {});
  LableLy_ = &xui.addLabel(*BarLy_, "", kWhite, 16);
  const float width = BarLy_->width();
  const int cells = std::min(capacity, kMostCells);
  // Marks stand at the left edge of their cells: 4 cells on a width of 200 give -100, -50, 0 and
  // 50. Above 30 soldiers a cell stands for more than one. With a capacity of 0 the loop does not
  // run, so nothing is divided by zero.
  for (int cell = 0; cell < cells; ++cell) {
    xui.addSprite(*this, mark, {width * float(cell) / float(cells) - width / 2, 0});
  }
  SetBlood(capacity);
}

void BloodBarClass::SetBlood(int count) {
  BarLy_->setPercentage(Max_ > 0 ? 100 * float(count) / float(Max_) : 0);
  LableLy_->setText(words_.join(words_.Num, fmt::format("{}/{}", count, Max_), Seam::Label));
}

Text& BloodBarClass::placeLabel(Vec2 at, float fontSize) {
  LableLy_->setPosition(at);
  LableLy_->setFontSize(fontSize);
  return *LableLy_;
}

TimerBar::TimerBar(const Context& context, Vec2 at, std::string_view frame, Node& playAnimationNode)
    : context_(context),
      atkBarLy_(addFill(*this, context.xui.frame(frame), at)),
      playAnimationNode_(playAnimationNode) {}

void TimerBar::show(const BattleUnit& unit) {
  atkBarLy_.setPercentage(100 * unit.atkTimer.progress());
}

// skill.effect names both the particles and the sound, so the two must share a name.
void TimerBar::PlayAnimation(const SkillConf& skill) {
  ParticleSystem& effect = skill.target == SkillTarget::Own
                               ? context_.xui.addParticle(*this, skill.effect, kClassIcon)
                               : context_.xui.addParticle(playAnimationNode_, skill.effect);
  effect.setRemovesWhenFinished(true);
  context_.sounds.play(skill.effect);
}

SkillBarClass::SkillBarClass(const Context& context, ArmsClass armsClass, bool isTurned,
                             Node& playAnimationNode)
    : TimerBar(context, {0, -4}, context.tables.pic.at("SkillBar").res, playAnimationNode) {
  Xui& xui = context.xui;
  Node& dial = xui.addNode(*this, kClassIcon);
  // A rival's card is itself scaled by -1, and this second -1 sets the dial upright again.
  dial.setScale(isTurned ? -1 : 1);
  xui.addSprite(dial, "skill_bg_bar.png");
  BarLy_ = &addFill(dial, xui.frame("skill_bg_bar_y.png"), {}, ProgressTimer::Fill::Radial);
  xui.addSprite(dial, context.tables.icons.at(armsClass)).setScale(0.8f);
  actIcon_ = &xui.addSprite(dial, context.tables.icons2.at(armsClass));
  actIcon_->setVisible(false);
}

void SkillBarClass::show(const BattleUnit& unit) {
  // Without the base call the attack bar of a card would stand still.
  TimerBar::show(unit);
  BarLy_->setPercentage(100 * unit.skillTimer.progress());
}

void SkillBarClass::flashIcon() {
  actIcon_->setVisible(true);
  actIcon_->runAction(act::sequence({act::delay(0.3), act::hide()}));
}

void SkillBarClass::PlayAtkAnimation(AtkAct atkAct) {
  const auto [frameCount, passes, sprites] = animationOf(atkAct);
  std::vector<const SpriteFrame*> frames;
  for (int number = 1; number <= frameCount; ++number) {
    // File numbers start at 1, so the six frames of boxing end in 1 to 6.
    frames.push_back(&context_.xui.frame(fmt::format("{}{}.png", nameOf(atkAct), number)));
  }
  for (int index = 0; index < sprites; ++index) {
    auto& sprite = add<Sprite>(*frames.front());
    sprite.setAnchor(ap::centerBottom);
    sprite.setPosition({index == 0 ? -60 : 60, 50});
    // The second sprite is the mirror image of the first, at x 60 instead of -60.
    sprite.setFlippedX(index > 0);
    sprite.runAction(act::sequence(
        {act::repeat(passes, act::animate(0.3, frames)), act::fadeOut(0.1), act::removeSelf()}));
  }
  context_.sounds.play(nameOf(atkAct));
}

}  // namespace vesk
