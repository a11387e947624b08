/*
 * Puts a dark mask with a hole around a target and hands the robot's lines to the shared box.
 * Events raise and close the mask, and one handle holds it, so a new mask replaces the old one.
 * Raising it turns the lock on; here only init() or a close that ends the lesson turns it off.
 */
#include "vesk/wizard/wizard_controller.h"

#include "engine/clipping_node.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/vesk_public/vesk_public.h"
#include "vesk/xui/shared_layers.h"

namespace vesk {
namespace {

constexpr char kHandlerKey[] = "wizard_mgr";
constexpr float kRoundTargetWidth = 70;
constexpr float kDialogueGap = 200;

}  // namespace

void WizardMgr::init() {
  sys.isMoveMaskLock = TutorialLock::Off;
  hideDialogue();
  wizardMaskLyr_.remove();
  RegisterEventListen();
  // This is the lesson flag in the player's data, not the isEnd of this class, which the step
  // guide sets.
  playerData.player.wizard.isEnd = true;
}

void WizardMgr::RegisterEventListen() {
  bus.registerHandler<Vesk_Events::wizardMask>(kHandlerKey,
                                               [this](const payload::WizardMask& mask) {
                                                 if (mask.tarNode) creFinger(*mask.tarNode);
                                               });
  bus.registerHandler<Vesk_Events::wizardClose>(
      kHandlerKey, [this](const payload::WizardClose& how) { close(how.isEnd); });
}

void WizardMgr::creFinger(const Node& target) {
  sys.isMoveMaskLock = TutorialLock::On;
  // The hole is centred on the target in the world but takes its own size. For a centre of (300,
  // 200) and a size of 100 by 60 it spans 250 to 350 and 170 to 230, with the finger at (320,
  // 200).
  const Rect hole = Rect::around(target.worldBox().center(), target.size());
  creWizard_MaskLy(hole, {hole.maxX() - 30, hole.minY() + 30});
  setDialoguePos(std::min(sys.cy, hole.minY() - kDialogueGap));
}

void WizardMgr::creWizard_MaskLy(Rect hole, Vec2 finger) {
  wizardMaskLyr_.remove();
  Node& mask = xui.addLyr(ui.wizard);
  mask.setKey("wizardMask");
  wizardMaskLyr_ = mask;

  auto& overlay = mask.add<ClippingNode>(StencilMode{.inverted = true, .hardEdge = true});
  xui.addLyrColor(overlay, kBlack.withAlpha(160), sys.center, sys.size);
  // Only a width of exactly 70 gets the ring, which both cuts the hole and is drawn over it.
  if (hole.size.width == kRoundTargetWidth) {
    for (Node* parent : {&overlay.stencil(), &mask}) {
      xui.addSprite(*parent, "guangquan.png", hole.center() + Vec2{5, 5});
    }
  } else {
    xui.addSprite(overlay.stencil(), "city_btn.png", hole.center()).setSize(hole.size);
  }
  veskPublic.cre_hand(mask, finger);

  // The mask claims touches outside the hole and lets those inside pass on to the target; the
  // wheel is claimed everywhere.
  mask.onTouch({.began = [hole](const Touch& touch) { return !hole.contains(touch.location); }});
  mask.onWheel([](Vec2, float) { return true; });
}

void WizardMgr::close(bool endsLesson) {
  wizardMaskLyr_.remove();
  if (!endsLesson) return;
  playerData.player.wizard.isEnd = true;
  playerData.sqliteUpdatePlayer();
  sys.isMoveMaskLock = TutorialLock::Off;
  if (Node* box = showDialogueNode()) box->setVisible(false);
}

Node& WizardMgr::showDialogue(std::string text, std::function<void()> endCb) {
  return veskPublic.robot.show(std::move(text), std::move(endCb));
}

void WizardMgr::hideDialogue() {
  veskPublic.robot.remove();
}

Node* WizardMgr::showDialogueNode() const {
  return veskPublic.robot.node();
}

void WizardMgr::setDialoguePos(float y) {
  // Beside a target at the bottom edge the box would leave the screen.
  if (Node* box = showDialogueNode()) box->setPositionY(y < kDialogueGap / 2 ? sys.cy : y);
}

}  // namespace vesk
