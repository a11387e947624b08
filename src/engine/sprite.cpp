/*
 * Turns frames of a picture sheet into textured quads and fans. Each quad drawing method pairs
 * parts of the frame with areas of the node and hands them to drawPart, which trims, mirrors and
 * blends; the radial timer builds its own fan instead. Frame and node coordinates run upwards from
 * the bottom left, while texture coordinates run downwards. Sprites keep only a pointer to their
 * frame, so the frame has to outlive them.
 */
#include "engine/sprite.h"

#include <array>
#include <numbers>

#include "engine/canvas.h"

namespace vesk {
namespace {

// The map that lays `from` over `to`.
Transform fitting(const Rect& from, const Rect& to) {
  // Both sides of `from` are divisors and must not be zero. Laying 10..30 over 0..40 gives scale 2
  // and shift -20, so 10 goes to 0 and 30 to 40.
  const float x = to.size.width / from.size.width;
  const float y = to.size.height / from.size.height;
  return {x, 0, 0, y, to.minX() - x * from.minX(), to.minY() - y * from.minY()};
}

// Where a point of the frame lies in its texture.
Vec2 uvOf(const SpriteFrame& frame, Vec2 point) {
  // Measured from the top of the content, because v runs downwards: with content from 0 to 50, a
  // point at y = 40 lies 0.2 of the way down.
  const Rect& content = frame.content;
  return {
      frame.uv.minX() + (point.x - content.minX()) / content.size.width * frame.uv.size.width,
      frame.uv.minY() + (content.maxY() - point.y) / content.size.height * frame.uv.size.height};
}

// The edges of the three slices along one side; borders that don't fit shrink together.
std::array<float, 4> slices(float low, float high, float length) {
  // Borders of 30 and 30 on a length of 40 shrink by 2/3, giving edges 0, 20, 20, 40 and no
  // middle. The small minimum avoids dividing by zero when there are no borders.
  const float squeeze = std::min(1.f, length / std::max(low + high, 1e-3f));
  return {0, low * squeeze, length - high * squeeze, length};
}

}  // namespace

Sprite::Sprite(const SpriteFrame& frame) : frame_(&frame) {
  setSize(frame.size);
  setAnchor({0.5, 0.5});
  setCascadeColor(false);
}

void Sprite::setFrame(const SpriteFrame& frame) {
  // A size set earlier is lost here, so a stretched sprite needs its size set again after each
  // change of frame.
  change(frame_, &frame);
  setSize(frame.size);
}

void Sprite::draw(Canvas& canvas, const Transform& world, Color tint) {
  drawPart(canvas, world, tint, {{}, frame_->size}, {{}, size()});
}

void Sprite::drawPart(Canvas& canvas, const Transform& world, Color tint, Rect part,
                      Rect area) const {
  // Only the content is drawn, but it is placed by the whole part, so trimmed margins keep their
  // share of the area. A frame 100 wide with content 10..90, shown 200 wide, gives a quad over
  // 20..180.
  const Rect drawn = part.intersection(frame_->content);
  if (drawn.empty() || area.empty()) return;
  Texture* texture = frame_->texture();
  if (!texture) return;  // its picture can't be read, which has been logged
  // Mirrors across the whole node rather than the area, so slices and partly filled bars flip as
  // one picture: on a node 100 wide, 0..30 lands on 70..100.
  const Transform mirror{
      flippedX_ ? -1.f : 1.f,  0, 0, flippedY_ ? -1.f : 1.f, flippedX_ ? width() : 0,
      flippedY_ ? height() : 0};
  const Rect uv = Rect::between(uvOf(*frame_, drawn.origin),  //
                                uvOf(*frame_, {drawn.maxX(), drawn.maxY()}));
  const Blend normal = frame_->isOpaque ? Blend::Opaque : Blend::Normal;
  canvas.quad(texture, additive_ ? Blend::Additive : normal, world * mirror,
              fitting(part, area).apply(drawn), uv, tint);
}

Scale9Sprite::Scale9Sprite(const SpriteFrame& frame)
    : Scale9Sprite(frame, {{frame.size.width / 3, frame.size.height / 3},
                           {frame.size.width / 3, frame.size.height / 3}}) {}

Scale9Sprite::Scale9Sprite(const SpriteFrame& frame, Rect centerFromTopLeft)
    : Sprite(frame), center_(centerFromTopLeft) {
  // A stretch point past the frame's edge falls on its last pixel.
  center_.origin.x = std::min(center_.minX(), frame.size.width - center_.size.width);
  // Turns the distance from the top into one from the bottom: in a frame 60 high, a centre 20 high
  // that starts 10 from the top begins at y = 30.
  center_.origin.y = std::max(0.f, frame.size.height - centerFromTopLeft.maxY());
}

void Scale9Sprite::draw(Canvas& canvas, const Transform& world, Color tint) {
  const Size whole = frame().size;
  // The cuts are in frame units, and row 0 is the bottom one. With a frame 90 wide, a centre of
  // 30..60 and a node 200 wide, the columns 0, 30, 60, 90 go to 0, 30, 170, 200.
  const std::array<float, 4> fromX{0, center_.minX(), center_.maxX(), whole.width};
  const std::array<float, 4> fromY{0, center_.minY(), center_.maxY(), whole.height};
  const auto toX = slices(fromX[1], whole.width - fromX[2], width());
  const auto toY = slices(fromY[1], whole.height - fromY[2], height());
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      drawPart(canvas, world, tint,
               Rect::between({fromX[column], fromY[row]}, {fromX[column + 1], fromY[row + 1]}),
               Rect::between({toX[column], toY[row]}, {toX[column + 1], toY[row + 1]}));
    }
  }
}

void ProgressTimer::draw(Canvas& canvas, const Transform& world, Color tint) {
  if (fill_ == Fill::Radial) return drawRadial(canvas, world, tint);
  // Cutting the frame and the node by the same fraction reveals the picture without squeezing it:
  // at 40%, a frame 200 wide shows its first 80 on the first 40 of a node 100 wide.
  const auto share = [&](Size whole) {
    (fill_ == Fill::FromLeft ? whole.width : whole.height) *= percentage_ / 100;
    return Rect{{}, whole};
  };
  drawPart(canvas, world, tint, share(frame().size), share(size()));
}

void ProgressTimer::drawRadial(Canvas& canvas, const Transform& world, Color tint) const {
  const Rect& content = frame().content;
  const Vec2 hub = frame().size.center();
  // The fan turns about the frame's centre and its rim follows the content's edges, so the centre
  // has to lie within the content.
  if (percentage_ == 0 || content.empty() || !content.contains(hub)) return;

  const Transform toPixels = world * fitting({{}, frame().size}, {{}, size()});
  std::vector<Vertex> fan;
  const auto add = [&](Vec2 point) {
    fan.push_back({toPixels.apply(point), tint, uvOf(frame(), point)});
  };
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  const float sweep = kTurn * percentage_ / 100;
  add(hub);
  add({hub.x, content.maxY()});
  // Clockwise from the top right, the order in which the sweep passes them. In a square frame they
  // stand at 45, 135, 225 and 315 degrees, so 40%, or 144 degrees, takes the first two.
  for (const Vec2 corner : {Vec2{content.maxX(), content.maxY()},
                            {content.maxX(), content.minY()},
                            content.origin,
                            {content.minX(), content.maxY()}}) {
    // With x before y, atan2 measures clockwise from straight up. Corners on the left come out
    // negative, and adding a turn brings them into 0..kTurn.
    const float angle = std::atan2(corner.x - hub.x, corner.y - hub.y);
    if (std::fmod(angle + kTurn, kTurn) < sweep) add(corner);
  }
  // The hand, out to the edge that it meets first.
  const Vec2 hand{std::sin(sweep), std::cos(sweep)};
  // How far the hand goes before it meets an edge on one axis. A hand parallel to that edge gets a
  // huge distance, so the other axis decides.
  const auto reach = [](float step, float toLow, float toHigh) {
    return step == 0 ? 1e9f : (step > 0 ? toHigh : toLow) / step;
  };
  add(hub + hand * std::min(reach(hand.x, content.minX() - hub.x, content.maxX() - hub.x),
                            reach(hand.y, content.minY() - hub.y, content.maxY() - hub.y)));
  if (Texture* texture = frame().texture()) {
    canvas.fan(texture, isAdditive() ? Blend::Additive : Blend::Normal, fan);
  }
}

Action act::animate(double seconds, const std::vector<const SpriteFrame*>& frames) {
  std::vector<Action> steps;
  // Three frames in 0.6 seconds get 0.2 each, the last included. An empty list skips the loop and
  // so the division. The steps keep the frame pointers but not the list.
  for (const SpriteFrame* frame : frames) {
    steps.emplace_back([frame](Action::Target target, double left) {
      // Throws std::bad_cast if the action runs on a node that is not a Sprite.
      dynamic_cast<Sprite&>(target.node).setFrame(*frame);
      return std::optional(left);
    });
    steps.push_back(delay(seconds / static_cast<double>(frames.size())));
  }
  return sequence(std::move(steps));
}

}  // namespace vesk
