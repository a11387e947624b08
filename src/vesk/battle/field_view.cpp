/*
 * Shows a battle while driving it: an action on the root hands each frame's seconds to the battle,
 * which calls back into the on... methods as things happen. These find the unit's nodes through
 * nodesOf() and change them, and after the battle has advanced the timer bars are refreshed. So a
 * derived screen must add all its units, with addCard or addUnit, before it calls StartBattle.
 */
#include "vesk/battle/field_view.h"

#include <fmt/core.h>

namespace vesk {
namespace {

// From the middle of the side's edge of the screen: two rows of up to three, each centred.
Vec2 slotOf(std::size_t slot, std::size_t count) {
  const std::size_t row = slot / 3;
  // Of 5 units, slots 3 and 4 share the second row: inRow is 2, so they stand at x -100 and 100. A
  // full row stands at -200, 0 and 200.
  const std::size_t inRow = std::min<std::size_t>(count - 3 * row, 3);
  return {200 * float(slot % 3) - 100 * float(inRow - 1), row == 0 ? 200 : 75};
}

}  // namespace

BattleField::BattleField(const Context& context, Node& parent, BattleSide own, BattleSide enemy)
    : Screen(context, parent),
      battle(std::move(own), std::move(enemy), random.next(), this),
      bg(xui.addNode(root)),
      cg(xui.addNode(root)),
      fg(xui.addNode(root)) {
  root.setKey("battle");
  // Added after the three layers, so it needs the lower order to lie beneath them.
  xui.creMaskLy(root, kBlack).setLocalOrder(-1);
  xui.addSprite(bg, "battle_space.png", sys.center).setSize(sys.size);
}

void BattleField::addCard(const BattleUnit& unit, int capacity, Node& playAnimationNode) {
  const bool isTurned = unit.camp == Camp::Enemy;
  const float turn = isTurned ? -1 : 1;
  const Vec2 slot = slotOf(unit.slot, battle.side(unit.camp).size());
  const Vec2 at{sys.cx + slot.x, isTurned ? sys.height - slot.y : slot.y};
  const std::string_view face = isTurned ? "army_btn_rival.png" : "army_btn_battle.png";

  Node& card = xui.addNode(cg, at);
  card.setKey(fmt::format("{}{}", isTurned ? "rival" : "card", unit.slot + 1));
  // A rival's whole card is turned by a scale of -1, which carries its parts to the opposite
  // places. Whatever must stay upright, such as the face, the texts and the icons, is scaled by -1
  // once more.
  card.setScale(turn);
  xui.addSprite(card, face).setScale(turn);
  xui.addLabel(card, unit.hero->name, colors::title, 23, {0, -25}).fit(168).setScale(turn);
  auto& troops = card.add<BloodBarClass>(context(), Vec2{0, 4}, "HeroBloodBarBg.png",
                                         "HeroBloodBar.png", capacity);
  troops.placeLabel({102, 30}, 18).fit(116).setScale(turn);
  Sprite& injured = xui.addSprite(card, "skill_injured.png");
  injured.setScale(turn);
  injured.setVisible(false);
  auto& timers = card.add<SkillBarClass>(context(), unit.hero->pic, isTurned, playAnimationNode);
  Node& icons = xui.addNode(card, {30, 62});
  // On the screen the icons are upright on both sides. Own ones start 30 right of the card's
  // centre and run left, while a rival's start 30 left of it and run right, hence the sign of
  // iconStep.
  icons.setScale(turn);

  // Belongs to cg and not to the card, so it takes the absolute position and needs no turning.
  Sprite& cover = xui.addSprite(cg, face, at);
  cover.setKey("deadLay");
  cover.setColor(kBlack);
  cover.setOpacity(200);
  cover.setVisible(unit.isDead);

  // Above every card, so that no number is hidden by a neighbour's fire or by the dark cover.
  addUnit(unit, {.BloodBar = &troops,
                 .SkillBar = &timers,
                 .dmgPortNode = &fg.add<DmgPortNode>(xui, at + Vec2{0, 40 * turn}, true),
                 .nodeSkill = &icons,
                 .iconStep = -30 * turn,
                 .cardBar = &timers,
                 .injured = &injured,
                 .deadLay = &cover});
}

void BattleField::addUnit(const BattleUnit& unit, const UnitNodes& nodes) {
  nodesOf(unit) = nodes;
  // The troop bar was built showing full capacity; this sets the real count. The nodes must be
  // stored first, because onRecount looks them up.
  onRecount(unit);
}

void BattleField::StartBattle() {
  root.runAction(act::everyFrame([this](double seconds) { advance(seconds); }));
  // Draws the timer bars before the first frame, and decides at once a battle in which nobody can
  // act.
  advance(0);
}

void BattleField::advance(double seconds) {
  // The callbacks run inside this call, so the bars below already show restarted timers.
  battle.advance(seconds);
  for (const Camp camp : {Camp::Own, Camp::Enemy}) {
    for (const BattleUnit& unit : battle.side(camp)) nodesOf(unit).SkillBar->show(unit);
  }
}

Node& BattleField::addBanner(bool isWin, Vec2 at) {
  Node& banner = xui.addNode(fg, at);
  xui.addSprite(banner, isWin ? "SHENGLI.png" : "SHIBAI.png");
  xui.addLabel(banner, isWin ? words.win : words.lost, isWin ? colors::win : colors::lost, 60,
               {0, 5});
  banner.setKey("banner");
  banner.setScale(0.5f);
  banner.runAction(act::scaleTo(0.2, 1));
  return banner;
}

void BattleField::onCast(const BattleUnit& caster) {
  // The monster has no card and so no icon to flash.
  if (caster.hero) nodesOf(caster).cardBar->flashIcon();
}

void BattleField::onSkillEffect(const BattleUnit& unit, const SkillConf& skill) {
  nodesOf(unit).SkillBar->PlayAnimation(skill);
}

void BattleField::onAttack(const BattleUnit& attacker) {
  nodesOf(attacker).cardBar->PlayAtkAnimation(attacker.hero->atkAct);
}

void BattleField::onAmount(const BattleUnit& unit, double amount, bool special) {
  nodesOf(unit).dmgPortNode->showDmgNum(amount, special);
}

void BattleField::onMiss(const BattleUnit& unit) {
  nodesOf(unit).dmgPortNode->showMiss();
}

void BattleField::onInjured(const BattleUnit& unit) {
  Node& overlay = *nodesOf(unit).injured;
  // An overlay that is still showing keeps its opacity, so a second hit fades in from there
  // without a jump.
  if (!overlay.isVisible()) overlay.setOpacity(0);
  overlay.setVisible(true);
  // Otherwise the hide() of the earlier sequence would cut the new one short.
  overlay.stopAllActions();
  overlay.runAction(act::sequence({act::fadeIn(0.3), act::fadeOut(0.3), act::hide()}));
}

void BattleField::onRecount(const BattleUnit& unit) {
  nodesOf(unit).BloodBar->SetBlood(unit.NumCurr);
}

void BattleField::onHurt(const BattleUnit& unit) {
  // A monster has no cover to show.
  if (unit.hero) nodesOf(unit).deadLay->setVisible(unit.isDead);
}

void BattleField::onBuffsChanged(const BattleUnit& unit) {
  const UnitNodes& nodes = nodesOf(unit);
  // The row is rebuilt from the unit's current buffs, so a dead unit, whose list is empty, loses
  // its icons here.
  nodes.nodeSkill->removeAllChildren();
  float x = 0;
  for (const Buff& buff : unit.buffs) {
    // A buff without an icon leaves no gap: if the second of three has none, the others stand at 0
    // and one iconStep.
    if (buff.skill->icon.empty()) continue;
    xui.addSprite(*nodes.nodeSkill, buff.skill->icon, {x, 0});
    x += nodes.iconStep;
  }
}

}  // namespace vesk
