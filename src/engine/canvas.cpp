#include "engine/canvas.h"

#include <array>

namespace vesk {
namespace {

Rect wholePixels(const Rect& area) {
  return Rect::between({std::round(area.minX()), std::round(area.minY())},
                       {std::round(area.maxX()), std::round(area.maxY())});
}

}  // namespace

Canvas::Canvas(Display& display, const Rect& bounds, float pixelScale)
    : display_(display), pixelScale_(pixelScale) {
  setClip(wholePixels(bounds));
}

void Canvas::quad(Texture* texture, Blend blend, const Transform& world, const Rect& area,
                  const Rect& uv, Color color) {
  if (color.a == 0) return;
  const std::array<Vertex, 4> corners{{
      {world.apply(Vec2{area.minX(), area.maxY()}), color, {uv.minX(), uv.minY()}},
      {world.apply(Vec2{area.maxX(), area.maxY()}), color, {uv.maxX(), uv.minY()}},
      {world.apply(Vec2{area.maxX(), area.minY()}), color, {uv.maxX(), uv.maxY()}},
      {world.apply(Vec2{area.minX(), area.minY()}), color, {uv.minX(), uv.maxY()}},
  }};
  const Rect box = Rect::between(corners[0].position, corners[2].position)
                       .united(Rect::between(corners[1].position, corners[3].position));
  if (shows(box)) fan(texture, blend, corners);
}

void Canvas::fan(Texture* texture, Blend blend, std::span<const Vertex> vertices) {
  if (texture != texture_ || blend != blend_) flush();
  texture_ = texture;
  blend_ = blend;
  const int first = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int corner = 2; corner < std::ssize(vertices); ++corner) {
    indices_.insert(indices_.end(), {first, first + corner - 1, first + corner});
  }
}

void Canvas::clipped(const Rect& pixels, const std::function<void()>& content) {
  const Rect outer = clip_;
  const Rect inner = outer.intersection(wholePixels(pixels));
  if (inner.empty()) return;
  setClip(inner);
  content();
  setClip(outer);
}

void Canvas::stencilled(const Rect& stencilPixels, StencilMode mode,
                        const std::function<void()>& content,
                        const std::function<void()>& stencil) {
  clipped(mode.inverted ? clip_ : stencilPixels, [&] {
    display_.beginStencilled(clip_);
    content();
    flush();
    display_.beginStencil();
    stencil();
    flush();
    display_.endStencilled(mode);
  });
}

void Canvas::flush() {
  if (!indices_.empty()) display_.drawTriangles(texture_, blend_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

void Canvas::setClip(const Rect& clip) {
  flush();
  clip_ = clip;
  display_.setClip(clip);
}

}  // namespace vesk
