/*
 * Scrolls a content layer by changing its y, driven by touches, the wheel and calls. Gliding and
 * scrollTo() share one action tag, so that starting one can stop the other. Velocity, wheel goal
 * and the dragging flag tell glide() what to do in each frame.
 */
#include "engine/scroll_view.h"

#include "engine/engine.h"

namespace vesk {
namespace {

constexpr int kMotionTag = 1;
constexpr float kDragThreshold = 14;
constexpr float kGiveBeyondEnds = 0.35f;
constexpr float kWheelStep = 90;
constexpr float kFlingSpeed = 250;  // a press that stops a faster list presses nothing in it
// Rates of decay, a second.
constexpr float kFriction = 3.5f;
constexpr float kBrakeBeyondEnds = 30;
constexpr float kSpring = 14;

}  // namespace

ScrollView::ScrollView(Size viewSize) : content_(add<Layer>(viewSize)) {
  setSize(viewSize);
  setClipsToBounds(true);
  onTouch({.began = [this](const Touch& touch) { return grab(touch); },
           .moved = [this](const Touch& touch) { drag(touch); },
           .ended = [this](const Touch&) { release(); },
           .cancelled = [this](const Touch&) { release(); },
           .swallows = false});
  onWheel([this](Vec2 location, float notches) { return roll(location, notches); });
}

// During a drag the action goes on, as glide() is then measuring the finger's speed. The offset is
// not limited to the ends.
void ScrollView::setOffset(float offset) {
  if (!dragging_) content_.stopAction(kMotionTag);
  velocity_ = 0;
  wheelGoal_.reset();
  content_.setPositionY(offset);
}

void ScrollView::scrollTo(float offset, double seconds) {
  // Setting the present offset ends a fling or a wheel motion before the new one starts.
  setOffset(this->offset());
  content_.runAction(act::moveTo(seconds, {content_.position().x, offset}), kMotionTag);
}

bool ScrollView::grab(const Touch& touch) {
  if (!touchEnabled_ || !isShown() || !containsWorldPoint(touch.location)) return false;
  // Must come before setOffset(), which clears the velocity.
  if (std::abs(velocity_) > kFlingSpeed) engine()->input().takeTouchFromChildren(*this);
  setOffset(offset());
  return true;
}

void ScrollView::drag(const Touch& touch) {
  if (!dragging_) {
    if (std::abs(touch.location.y - touch.start.y) < kDragThreshold) return;
    dragging_ = true;
    lastOffset_ = offset();
    startGliding();
    engine()->input().takeTouchFromChildren(*this);
  }
  // Taken in local coordinates, so the content keeps to the finger in a scaled view too.
  const float travel = toLocal(touch.location).y - toLocal(touch.previous).y;
  // Past an end the content follows at 0.35 of the travel: 20 becomes 7.
  const bool isBeyondEnds = offset() + travel != withinEnds(offset() + travel);
  content_.setPositionY(offset() + travel * (isBeyondEnds ? kGiveBeyondEnds : 1));
}

// Glides after a mere tap too, so content caught beyond an end still springs back.
void ScrollView::release() {
  dragging_ = false;
  startGliding();
}

bool ScrollView::roll(Vec2 location, float notches) {
  if (!touchEnabled_ || !isShown() || !containsWorldPoint(location)) return false;
  velocity_ = 0;
  // Notches add to a goal not yet reached: two of -1 from -300 aim at -210, then -120, if the ends
  // allow.
  wheelGoal_ = withinEnds(wheelGoal_.value_or(offset()) - notches * kWheelStep);
  startGliding();
  return true;
}

void ScrollView::startGliding() {
  content_.stopAction(kMotionTag);
  content_.runAction(act::everyFrame([this](double seconds) { glide(seconds); }), kMotionTag);
}

void ScrollView::glide(double seconds) {
  const auto step = static_cast<float>(seconds);
  // A stopped game clock gives 0, by which the speed below can't be divided.
  if (step <= 0) return;
  // Exponential decay, so two short steps keep as much as one of their total length.
  const auto kept = [step](float rate) { return std::exp(-rate * step); };
  if (dragging_) {
    const float speed = (offset() - std::exchange(lastOffset_, offset())) / step;
    // Blends in the earlier velocity, so that a single uneven frame does not decide the fling.
    velocity_ = std::lerp(speed, velocity_, kept(30));
    return;
  }
  const float moved = offset() + velocity_ * step;
  // Without a wheel goal and between the ends this equals `moved`, and the spring below does
  // nothing. Beyond an end it is that end, which brakes harder and pulls back.
  const float goal = withinEnds(wheelGoal_.value_or(moved));
  velocity_ *= kept(goal == moved ? kFriction : kBrakeBeyondEnds);
  content_.setPositionY(std::lerp(goal, moved, kept(kSpring)));
  // Close and slow enough: lands exactly on the goal, which also stops this action and forgets the
  // wheel goal.
  if (std::abs(velocity_) < 10 && std::abs(offset() - goal) < 0.5f) setOffset(goal);
}

}  // namespace vesk
