#pragma once

#include "engine/frames.h"
#include "engine/node.h"

namespace vesk {

// Shows a frame, at first at the frame's own size; another size stretches it.
class Sprite : public Node {
 public:
  explicit Sprite(const SpriteFrame& frame);

  const SpriteFrame& frame() const { return *frame_; }
  void setFrame(const SpriteFrame& frame);  // and takes its size
  // Mirrors the picture in place; the children stay as they are.
  void setFlippedX(bool flipped) { change(flippedX_, flipped); }
  void setFlippedY(bool flipped) { change(flippedY_, flipped); }
  void setAdditive(bool additive) { change(additive_, additive); }

 protected:
  void draw(Canvas& canvas, const Transform& world, Color tint) override;
  // Draws a part of the frame over an area of the node.
  void drawPart(Canvas& canvas, const Transform& world, Color tint, Rect part, Rect area) const;
  bool isAdditive() const { return additive_; }

 private:
  const SpriteFrame* frame_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  bool additive_ = false;
};

// A sprite that keeps its border and stretches only its centre to the node's size.
class Scale9Sprite : public Sprite {
 public:
  explicit Scale9Sprite(const SpriteFrame& frame);  // the centre is the middle third each way
  Scale9Sprite(const SpriteFrame& frame, Rect centerFromTopLeft);

 private:
  void draw(Canvas& canvas, const Transform& world, Color tint) override;

  Rect center_;
};

// Shows a share of its frame.
class ProgressTimer : public Sprite {
 public:
  enum class Fill { FromLeft, FromBottom, Radial };  // radial: clockwise from twelve o'clock

  explicit ProgressTimer(const SpriteFrame& frame, Fill fill = Fill::FromLeft)
      : Sprite(frame), fill_(fill) {}

  float percentage() const { return percentage_; }
  void setPercentage(float percentage) { change(percentage_, std::clamp(percentage, 0.f, 100.f)); }

 private:
  void draw(Canvas& canvas, const Transform& world, Color tint) override;
  void drawRadial(Canvas& canvas, const Transform& world, Color tint) const;

  Fill fill_;
  float percentage_ = 0;
};

namespace act {
// For a sprite: shows the frames in turn and stays on the last.
Action animate(double seconds, const std::vector<const SpriteFrame*>& frames);
}  // namespace act

}  // namespace vesk
