#pragma once

#include <functional>

#include "engine/backend.h"

namespace vesk {

// Collects one frame's triangles and hands the display as few batches as their order allows: a
// piece joins an earlier batch of its look when nothing between them overlaps it. What a solid
// colour then covers whole, as a dialog's ground does, is never drawn.
class Canvas {
 public:
  // `bounds` is the screen in pixels, `pixelScale` the pixels in a design unit.
  Canvas(Display& display, const Rect& bounds, float pixelScale);

  float pixelScale() const { return pixelScale_; }
  bool shows(const Rect& pixels) const { return clip_.intersects(pixels); }

  // `uv` runs from the top left of `area`; it may have a negative size, which mirrors.
  void quad(Texture* texture, Blend blend, const Transform& world, const Rect& area, const Rect& uv,
            Color color);
  void fan(Texture* texture, Blend blend, std::span<const Vertex> vertices);
  void clipped(const Rect& pixels, const std::function<void()>& content);
  void stencilled(const Rect& stencilPixels, StencilMode mode, const std::function<void()>& content,
                  const std::function<void()>& stencil);
  void flush();

 private:
  struct Look {
    Texture* texture;
    Blend blend;
    Rect clip;

    bool operator==(const Look&) const = default;
  };
  struct Batch {
    Look look;
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // from its first vertex
    std::vector<Rect> pieces;  // where each lies
    Rect bounds;               // of them all
  };

  Batch& batchFor(const Look& look, const Rect& piece);
  void dropBatches();

  Display& display_;
  Rect screen_;
  Rect clip_;
  float pixelScale_;
  std::vector<Batch> batches_;  // the first `inUse_`; the rest keep their room for the next frame
  std::size_t inUse_ = 0;
};

}  // namespace vesk
