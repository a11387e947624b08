#pragma once

#include "engine/node.h"

namespace vesk {

// Moves and scales the map's layer behind the screen, and tells pans and pinches from taps.
class MapCamera {
 public:
  static constexpr double kGlideTime = 0.5;

  // `layer` is anchored at its centre.
  MapCamera(Node& layer, Vec2 screenCenter) : layer_(layer), screenCenter_(screenCenter) {}

  // Takes the touches and the wheel that reach `surface`. `onTap` gets the tap's offset from the
  // screen's centre.
  void watch(Node& surface, const bool& isLocked, std::function<void(Vec2)> onTap);
  // Brings a point of the layer to the screen's centre.
  void glideTo(Vec2 point);

  bool m_CenterFlag = false;  // the squad is at the screen's centre, or on its way there

 private:
  void touchesMoved(std::span<const Touch> touches);
  void MouseScrollCB(float scale);
  void MoveMap(Vec2 offset);
  void wheel(float notches);
  void takeOver();
  Vec2 focus() const;
  void setFocus(Vec2 point);

  Node& layer_;
  const Vec2 screenCenter_;
  Vec2 touchBeginPoint_;
  bool isTriggerScrollCB_ = false;  // the drag has become a pan
  bool isScale_ = false;            // the gesture has become a pinch
};

}  // namespace vesk
