#include "engine/canvas.h"

#include <algorithm>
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
  if (blend == Blend::Opaque && color.a != 255) blend = Blend::Normal;
  const std::array<Vertex, 4> corners{{
      {world.apply(Vec2{area.minX(), area.maxY()}), color, {uv.minX(), uv.minY()}},
      {world.apply(Vec2{area.maxX(), area.maxY()}), color, {uv.maxX(), uv.minY()}},
      {world.apply(Vec2{area.maxX(), area.minY()}), color, {uv.maxX(), uv.maxY()}},
      {world.apply(Vec2{area.minX(), area.minY()}), color, {uv.minX(), uv.maxY()}},
  }};
  const Rect box = Rect::between(corners[0].position, corners[2].position)
                       .united(Rect::between(corners[1].position, corners[3].position));
  if (!shows(box)) return;
  const bool isSolid =
      (!texture && blend == Blend::Normal && color.a == 255) || blend == Blend::Opaque;
  const bool isUpright = world.b == 0 && world.c == 0;
  if (isSolid && isUpright && clip_.intersection(wholePixels(box)) == screen_) dropBatches();
  fan(texture, blend, corners);
}

void Canvas::fan(Texture* texture, Blend blend, std::span<const Vertex> vertices) {
  Rect piece{vertices.front().position, {}};
  for (const Vertex& vertex : vertices) piece = piece.united({vertex.position, {}});
  Batch& batch = batchFor({texture, blend, clip_}, piece);
  const int first = static_cast<int>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
  for (int corner = 2; corner < std::ssize(vertices); ++corner) {
    batch.indices.insert(batch.indices.end(), {first, first + corner - 1, first + corner});
  }
  batch.bounds = batch.pieces.empty() ? piece : batch.bounds.united(piece);
  batch.pieces.push_back(piece);
}

Canvas::Batch& Canvas::batchFor(const Look& look, const Rect& piece) {
  // Looking further back costs more than the batches that it saves.
  constexpr std::size_t kLookBack = 12;
  for (std::size_t i = inUse_; i > 0 && inUse_ - i < kLookBack; --i) {
    Batch& batch = batches_[i - 1];
    if (batch.look == look) return batch;
    if (batch.bounds.intersects(piece) && std::ranges::any_of(batch.pieces, [&](const Rect& other) {
          return other.intersects(piece);
        }))
      break;
  }
  if (inUse_ == batches_.size()) batches_.emplace_back();
  Batch& batch = batches_[inUse_++];
  batch.look = look;
  return batch;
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
  for (std::size_t i = 0; i < inUse_; ++i) {
    const Batch& batch = batches_[i];
    if (batch.indices.empty()) continue;
    display_.setClip(batch.look.clip);
    display_.drawTriangles(batch.look.texture, batch.look.blend, batch.vertices, batch.indices);
  }
  dropBatches();
  display_.setClip(clip_);
}

void Canvas::dropBatches() {
  for (std::size_t i = 0; i < inUse_; ++i) {
    batches_[i].vertices.clear();
    batches_[i].indices.clear();
    batches_[i].pieces.clear();
  }
  inUse_ = 0;
}

}  // namespace vesk
