/*
 * Builds full-screen layers that block the input beneath them and turn a finished touch into a
 * call. addMask does the work for both builders: it measures the travel from start to end, and
 * passes the horizontal part on when the tutorial lock allows it. creMaskLy ignores that distance,
 * while addSwipeMask reads its sign and length.
 */
#include "vesk/xui/xui.h"

namespace vesk {
namespace {

constexpr float kSwipeDistance = 50;
constexpr float kMostVerticalTravel = 100;

bool isReported(TutorialLock lock, Vec2 travel) {
  switch (lock) {
    case TutorialLock::Off:
      // Off looks at the vertical travel alone: 99 up or down is reported, 100 is not.
      return std::abs(travel.y) < kMostVerticalTravel;
    case TutorialLock::Left:
      return travel.x < 0;
    case TutorialLock::Right:
      return travel.x > 0;
    case TutorialLock::On:
    case TutorialLock::Unset:
      break;
  }
  return false;
}

}  // namespace

ColorLayer& Xui::addMask(Node& p, Color c4, Callback began, std::function<void(float dx)> ended) {
  auto& mask = addLyrColor(p, c4, sys_.center, sys_.size);
  mask.onTouch({.began =
                    [began = std::move(began)](const Touch&) {
                      if (began) began();
                      return true;
                    },
                .ended =
                    [this, ended = std::move(ended)](const Touch& touch) {
                      const Vec2 travel = touch.location - touch.start;
                      if (isReported(sys_.isMoveMaskLock, travel)) ended(travel.x);
                    }});
  mask.onWheel([](Vec2, float) { return true; });
  return mask;
}

ColorLayer& Xui::creMaskLy(Node& p, Color c4, Callback cb, bool bflag) {
  // Copied, since `cb` itself is moved into the second callback below.
  Callback began = bflag ? cb : Callback();
  return addMask(p, c4, std::move(began), [cb = std::move(cb)](float) {
    if (cb) cb();
  });
}

ColorLayer& Xui::addSwipeMask(Node& p, Callback leftward, Callback rightward) {
  return addMask(p, kClear, {},
                 [leftward = std::move(leftward), rightward = std::move(rightward)](float dx) {
                   // A travel of exactly 50 calls neither side.
                   if (dx < -kSwipeDistance && leftward) leftward();
                   if (dx > kSwipeDistance && rightward) rightward();
                 });
}

}  // namespace vesk
