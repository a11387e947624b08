/*
 * Unfolds a box between two caps that part, and folds it up again. addSnapPanel starts the opening
 * on the three nodes, and SnapPanel::closeAfter starts the closing on the same ones. closeAfter
 * does not wait for the opening, so its seconds must cover the delay plus two steps.
 */
#include "vesk/vesk_public/snap_panel.h"

#include "vesk/xui/sounds.h"
#include "vesk/xui/xui.h"

namespace vesk {
namespace {

constexpr float kFlat = 0.01f;
constexpr float kCapInset = 20;

}  // namespace

SnapPanel addSnapPanel(const Context& context, Node& parent, Vec2 at, Size size, double delay) {
  constexpr double step = SnapPanel::kStep;
  Sprite& box = context.xui.addSpr9(parent, "lv_up_box1.png", size, at, ap::center, {{25, 30}});
  box.setScale(kFlat);
  box.runAction(act::sequence(
      {act::delay(delay), act::scaleTo(step, Vec2{1, kFlat}), act::scaleTo(step, 1.f)}));

  const auto addCap = [&](float side) -> Node& {
    Sprite& cap = context.xui.addSprite(parent, "lv_up_box2.png", at, ap::leftCenter);
    // A side of -1 mirrors the picture, so one image serves both ends.
    cap.setScale({side, 1});
    cap.runAction(act::sequence(
        {act::delay(delay), act::moveBy(step, {side * (size.width / 2 - kCapInset), 0})}));
    return cap;
  };
  context.sounds.play("lvuptips");
  return {box, addCap(-1), addCap(1)};
}

void SnapPanel::closeAfter(double seconds) const {
  box.runAction(act::sequence(
      {act::delay(seconds), act::scaleTo(kStep, Vec2{1, kFlat}), act::scaleTo(kStep, kFlat)}));
  // The caps wait one step longer than the box, which flattens first and then shrinks as they meet
  // at its centre.
  for (Node* cap : {&leftCap, &rightCap}) {
    cap->runAction(
        act::sequence({act::delay(seconds + kStep), act::moveTo(kStep, box.position())}));
  }
}

}  // namespace vesk
