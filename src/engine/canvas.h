#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/backend.h"

namespace vesk {

// Records what one frame draws, and hands the display only the part of it that differs from the
// last frame: the display keeps that frame's picture, and the rest of it stands. What is drawn
// goes in as few batches as the order allows: a piece joins an earlier batch of its look when
// nothing between them overlaps it. What a solid colour then covers whole, as a dialog's ground
// does, is never drawn.
class Canvas {
 public:
  explicit Canvas(Display& display) : display_(display) {}

  // Starts recording a frame. `bounds` is the screen in pixels, `pixelScale` the pixels in a design
  // unit.
  void begin(const Rect& bounds, float pixelScale);
  // Draws what has changed since the frame of the picture that the display starts on, `age`
  // frames ago, or all of it when that is 0. False when nothing had changed.
  bool finish(int age);
  // The areas that the last frame drew.
  const std::vector<Rect>& drawn() const { return drawn_; }
  // The next frame is drawn whole, as after a picture that is not the screen.
  void forget() { last_ = {}; }

  float pixelScale() const { return pixelScale_; }
  // How often in this frame a solid cover of the whole screen, outside any stencilled part, has
  // hidden all that was drawn before it.
  int wholeCovers() const { return wholeCovers_; }
  bool shows(const Rect& pixels) const { return clip_.intersects(pixels); }

  // `uv` runs from the top left of `area`; it may have a negative size, which mirrors.
  void quad(Texture* texture, Blend blend, const Transform& world, const Rect& area, const Rect& uv,
            Color color);
  void fan(Texture* texture, Blend blend, std::span<const Vertex> vertices);
  void clipped(const Rect& pixels, const std::function<void()>& content);
  void stencilled(const Rect& stencilPixels, StencilMode mode, const std::function<void()>& content,
                  const std::function<void()>& stencil);

 private:
  struct Look {
    Texture* texture;
    Blend blend;
    Rect clip;

    bool operator==(const Look&) const = default;
  };
  struct Piece {
    Look look;
    std::uint64_t stamp;  // of the texture, as it was drawn
    std::size_t first;    // of its vertices
    std::size_t count;
    Rect box;     // where its vertices lie
    Rect bounds;  // the whole pixels that it may touch
    Rect covers;  // the whole pixels that it paints over, whatever lay below; often none
  };
  // Where stencilled drawing begins its content, begins its stencil, or ends.
  struct Mark {
    enum class Kind { Content, Stencil, End } kind;
    Rect area;
    StencilMode mode;
    std::size_t at;  // the piece before which it stands

    bool matches(const Mark& other) const {
      return kind == other.kind && area == other.area && mode.inverted == other.mode.inverted &&
             mode.hardEdge == other.mode.hardEdge;
    }
  };
  struct Recording {
    Rect screen;
    Rect whole;  // the display
    float pixelScale = 0;
    std::vector<Vertex> vertices;
    std::vector<Piece> pieces;
    std::vector<Mark> marks;
  };
  struct Batch {
    Look look;
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // from its first vertex
    std::vector<Rect> pieces;  // where each lies
    Rect bounds;               // of them all
  };

  static bool same(const Recording& a, const Piece& x, const Recording& b, const Piece& y);
  void mark(Mark::Kind kind, StencilMode mode = {});
  std::vector<Rect> changes() const;
  void compare(std::size_t lastFrom, std::size_t lastTo, std::size_t from, std::size_t to,
               std::vector<Rect>& damage) const;
  void replay(const Rect& area);
  std::optional<std::size_t> lastCovering(const Rect& area) const;
  void add(const Piece& piece, const Rect& clip);
  Batch& batchFor(const Look& look, const Rect& piece);
  void flush(const Rect& clip);

  Display& display_;
  Recording now_;
  Recording last_;
  // What each of the last frames changed, the latest first: a display's older buffers lack it.
  std::array<std::vector<Rect>, 2> earlier_;
  std::vector<Rect> drawn_;
  Rect clip_;
  float pixelScale_ = 1;
  int depth_ = 0;  // of stencilled parts open
  int wholeCovers_ = 0;
  std::vector<Batch> batches_;  // the first `inUse_`; the rest keep their room for the next frame
  std::size_t inUse_ = 0;
};

}  // namespace vesk
