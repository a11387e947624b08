#pragma once

#include <unordered_map>

#include "engine/backend.h"

namespace vesk {

// The game's typeface with its glyphs, rasterised on demand at the size they have on screen.
// Layout uses size-independent measures, so a text wraps alike in every window.
class Font {
 public:
  static constexpr int kPhases = 4;  // places for the pen within one pixel

  struct Glyph {
    Texture* texture = nullptr;  // none for a blank
    Rect box;                    // in pixels from the pen, y upwards
    Rect uv;
  };

  Font(Typeface& typeface, Display& display) : typeface_(typeface), display_(display) {}

  bool open(const std::filesystem::path& file);
  float ascent() const { return typeface_.ascent(); }
  float lineHeight() const { return typeface_.lineHeight(); }
  float advance(char32_t character);
  bool has(char32_t character) const { return typeface_.has(character); }
  const Glyph& glyph(char32_t character, float pixelSize, int phase);
  // Between frames: forgets the glyphs once they fill too many textures.
  void trim();

 private:
  Glyph store(const Image& image, Vec2 corner);

  Typeface& typeface_;
  Display& display_;
  std::unordered_map<char32_t, float> advances_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<std::shared_ptr<Texture>> pages_;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
};

}  // namespace vesk
