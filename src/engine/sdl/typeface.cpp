/*
 * Measures and rasterises the characters of one font file through SDL_ttf. The file is opened
 * twice: one face stays at the measuring size and gives measures as shares of the font size, while
 * the other is resized to whatever rasterise is asked for. open must succeed before anything else
 * is called.
 */
#include <SDL_ttf.h>

#include "engine/sdl/window.h"

namespace vesk::sdl {
namespace {

// Large, so that measures in whole pixels are exact enough for any size.
constexpr int kMeasuringSize = 1024;

class TrueType final : public Typeface {
 public:
  TrueType() { TTF_Init(); }
  ~TrueType() override {
    // Members outlive this body, so the faces are closed by hand before TTF_Quit.
    measuring_.reset();
    drawing_.reset();
    TTF_Quit();
  }

  bool open(const std::filesystem::path& file) override {
    for (auto* font : {&measuring_, &drawing_}) {
      Face opened(TTF_OpenFont(file.c_str(), kMeasuringSize));
      if (!opened) return false;
      // Hinting would fit advances to the pixel grid of this size, and they would not scale to
      // others.
      TTF_SetFontHinting(opened.get(), TTF_HINTING_NONE);
      *font = std::move(opened);
    }
    drawingSize_ = kMeasuringSize;
    return true;
  }

  float ascent() const override { return share(TTF_FontAscent(measuring_.get())); }
  float lineHeight() const override { return share(TTF_FontHeight(measuring_.get())); }

  float advance(char32_t character) override {
    int pixels = 0;
    TTF_GlyphMetrics32(measuring_.get(), character, nullptr, nullptr, nullptr, nullptr, &pixels);
    // Control characters take no room. An advance of 512 pixels gives 0.5, so 10 pixels in text of
    // size 20.
    return character < ' ' ? 0 : share(pixels);
  }

  bool has(char32_t character) const override {
    return TTF_GlyphIsProvided32(measuring_.get(), character) != 0;
  }

  Bitmap rasterise(char32_t character, int pixelSize) override {
    TTF_Font* font = drawing_.get();
    // Resizing drops SDL_ttf's cached glyphs, so it is done only when the size changes.
    if (pixelSize != drawingSize_) TTF_SetFontSize(font, drawingSize_ = pixelSize);
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, character, &left, nullptr, nullptr, &top, nullptr);
    // A shaded glyph's palette index is its coverage.
    const Surface surface(
        TTF_RenderGlyph32_Shaded(font, character, {255, 255, 255, 255}, {0, 0, 0, 255}));
    if (!surface) return {};
    // The surface starts at the pen and the ascent unless the glyph reaches beyond them: a left of
    // 2 gives 0, a left of -3 stays.
    Bitmap bitmap{std::min(left, 0), std::max(top, TTF_FontAscent(font)), surface->w, surface->h};
    for (int y = 0; y < surface->h; ++y) {
      // Rows may be padded, so they are stepped by pitch but copied by width.
      const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
      bitmap.coverage.insert(bitmap.coverage.end(), row, row + surface->w);
    }
    return bitmap;
  }

 private:
  using Face = Owned<TTF_Font, TTF_CloseFont>;

  static float share(int pixels) { return static_cast<float>(pixels) / kMeasuringSize; }

  Face measuring_;
  Face drawing_;
  int drawingSize_ = 0;
};

}  // namespace

std::unique_ptr<Typeface> makeTypeface() {
  return std::make_unique<TrueType>();
}

}  // namespace vesk::sdl
