/*
 * Turns touches and wheel notches into the position and scale of the map's layer. Pans, wheel zoom
 * and glides share one value, the layer point under the screen's centre, which is worked out from
 * the layer's position and not stored. Pans and pinches stop a running glide and drop
 * m_CenterFlag; the wheel does neither. The flags of a gesture are reset when it begins and decide
 * at its end whether it was a tap.
 */
#include "vesk/roam/camera_view.h"

namespace vesk {
namespace {

constexpr float kDeadZone = 40;
constexpr float kMinScale = 0.5;
constexpr float kMaxScale = 1;
constexpr float kZoomOfNotch = 1.12;
constexpr int kGlideTag = 1;

}  // namespace

void MapCamera::watch(Node& surface, const bool& isLocked, std::function<void(Vec2)> onTap) {
  surface.onTouches({
      // Also while locked: the lock may open under the finger.
      .began =
          [this](std::span<const Touch> touches) {
            isTriggerScrollCB_ = false;
            isScale_ = touches.size() > 1;
            touchBeginPoint_ = touches.front().location;
          },
      .moved =
          [this, &isLocked](std::span<const Touch> touches) {
            if (!isLocked) touchesMoved(touches);
          },
      .ended =
          [this, &isLocked, onTap = std::move(onTap)](std::span<const Touch> touches) {
            if (isLocked || isScale_ || isTriggerScrollCB_) return;
            onTap(touches.front().location - screenCenter_);
          },
  });
  surface.onWheel([this, &isLocked](Vec2, float notches) {
    if (!isLocked) wheel(notches);
    return true;
  });
}

void MapCamera::touchesMoved(std::span<const Touch> touches) {
  if (touches.size() > 1) {
    const float before = (touches[0].previous - touches[1].previous).length();
    const float now = (touches[0].location - touches[1].location).length();
    if (before > 0) MouseScrollCB(layer_.scale().x * now / before);
    return;
  }
  if (isScale_) return;
  const Vec2 offset = touchBeginPoint_ - touches.front().location;
  // Up to 40 on both axes the finger may still be tapping. The move that passes this limit shifts
  // the map by nothing, so it does not jump by the distance already covered; later moves pan by
  // their own step.
  if (!isTriggerScrollCB_ && std::max(std::abs(offset.x), std::abs(offset.y)) <= kDeadZone) return;
  MoveMap(std::exchange(isTriggerScrollCB_, true) ? offset : Vec2{});
  touchBeginPoint_ = touches.front().location;
}

void MapCamera::MouseScrollCB(float scale) {
  takeOver();
  layer_.setScale(std::clamp(scale, kMinScale, kMaxScale));
}

void MapCamera::MoveMap(Vec2 offset) {
  takeOver();
  // The division keeps the map under the finger: at scale 0.5, a drag of 10 is 20 units of the
  // layer.
  const Vec2 point = focus() + offset / layer_.scale().x;
  setFocus({std::clamp(point.x, 0.f, layer_.width()), std::clamp(point.y, 0.f, layer_.height())});
}

// Around the screen's centre, so that a centred squad stays so.
void MapCamera::wheel(float notches) {
  // Must be read before the scale changes, because focus() depends on it.
  const Vec2 point = focus();
  const float scale = layer_.scale().x * std::pow(kZoomOfNotch, notches);
  layer_.setScale(std::clamp(scale, kMinScale, kMaxScale));
  setFocus(point);
}

void MapCamera::takeOver() {
  m_CenterFlag = false;
  layer_.stopAction(kGlideTag);
}

void MapCamera::glideTo(Vec2 point) {
  layer_.stopAction(kGlideTag);
  const auto move = [this, from = focus(), point](float done) {
    // setFocus takes the scale anew on each step, so a wheel zoom during the glide still ends on
    // the same point.
    setFocus(from + (point - from) * done);
  };
  layer_.runAction(act::tween(kGlideTime, move, ease::out(2)), kGlideTag);
}

Vec2 MapCamera::focus() const {
  return layer_.size().center() + (screenCenter_ - layer_.position()) / layer_.scale().x;
}

void MapCamera::setFocus(Vec2 point) {
  layer_.setPosition(screenCenter_ + (layer_.size().center() - point) * layer_.scale().x);
}

}  // namespace vesk
