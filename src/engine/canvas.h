#pragma once

#include <functional>

#include "engine/backend.h"

namespace vesk {

// Collects one frame's triangles and hands the display as few batches as their order allows.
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
  void setClip(const Rect& clip);

  Display& display_;
  Rect clip_;
  float pixelScale_;
  Texture* texture_ = nullptr;
  Blend blend_ = Blend::Normal;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace vesk
