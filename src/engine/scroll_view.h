#pragma once

#include "engine/node.h"

namespace vesk {

// Shows a part of its content and moves it up and down by drag, fling and wheel, with a bounce at
// both ends. Once a press has become a drag it is cancelled for the buttons inside. It does not
// swallow touches, so a sideways swipe across it still reaches the screen beneath.
class ScrollView : public Node {
 public:
  explicit ScrollView(Size viewSize);

  // Add to this node and give it the content's size.
  Node& content() const { return content_; }

  // The y of the content's lower edge: minOffset() shows the top, maxOffset() the bottom. Content
  // that is shorter than the view hangs from its top.
  float offset() const { return content_.position().y; }
  float minOffset() const { return height() - content_.height(); }
  float maxOffset() const { return std::max(0.f, minOffset()); }
  void setOffset(float offset);
  void scrollTo(float offset, double seconds);
  void scrollToTop() { setOffset(minOffset()); }

  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }  // the wheel too

 private:
  bool grab(const Touch& touch);
  void drag(const Touch& touch);
  void release();
  bool roll(Vec2 location, float notches);
  void startGliding();
  void glide(double seconds);
  float withinEnds(float offset) const { return std::clamp(offset, minOffset(), maxOffset()); }

  Node& content_;
  bool touchEnabled_ = true;
  bool dragging_ = false;
  float velocity_ = 0;
  float lastOffset_ = 0;
  std::optional<float> wheelGoal_;
};

}  // namespace vesk
