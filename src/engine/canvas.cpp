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
    : display_(display), screen_(wholePixels(bounds)), clip_(screen_), pixelScale_(pixelScale) {}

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
  if (!shows(box)) return;
  const bool isSolid = !texture && blend == Blend::Normal && color.a == 255;
  const bool isUpright = world.b == 0 && world.c == 0;
  if (isSolid && isUpright && clip_.intersection(wholePixels(box)) == screen_) dropBatches();
  fan(texture, blend, corners);
}

void Canvas::fan(Texture* texture, Blend blend, std::span<const Vertex> vertices) {
  if (const Look look{texture, blend, clip_}; batches_.empty() || batches_.back().look != look) {
    batches_.push_back({look, vertices_.size(), indices_.size()});
  }
  const int first = static_cast<int>(vertices_.size() - batches_.back().firstVertex);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int corner = 2; corner < std::ssize(vertices); ++corner) {
    indices_.insert(indices_.end(), {first, first + corner - 1, first + corner});
  }
}

void Canvas::clipped(const Rect& pixels, const std::function<void()>& content) {
  const Rect outer = clip_;
  const Rect inner = outer.intersection(wholePixels(pixels));
  if (inner.empty()) return;
  clip_ = inner;
  content();
  clip_ = outer;
}

void Canvas::stencilled(const Rect& stencilPixels, StencilMode mode,
                        const std::function<void()>& content,
                        const std::function<void()>& stencil) {
  clipped(mode.inverted ? clip_ : stencilPixels, [&] {
    flush();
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
  batches_.push_back({{}, vertices_.size(), indices_.size()});  // where the last one ends
  for (std::size_t i = 0; i + 1 < batches_.size(); ++i) {
    const auto& [look, vertex, index] = batches_[i];
    const Batch& next = batches_[i + 1];
    if (next.firstIndex == index) continue;
    display_.setClip(look.clip);
    display_.drawTriangles(look.texture, look.blend,
                           std::span(vertices_).subspan(vertex, next.firstVertex - vertex),
                           std::span(indices_).subspan(index, next.firstIndex - index));
  }
  dropBatches();
  display_.setClip(clip_);
}

void Canvas::dropBatches() {
  batches_.clear();
  vertices_.clear();
  indices_.clear();
}

}  // namespace vesk
