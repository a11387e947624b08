/*
 * Turns characters into small images packed on shared texture pages, and remembers where each one
 * lies. A glyph is rasterised larger than needed, shrunk with its pen offset, then placed in rows
 * from the top of the newest page. Glyphs hold plain pointers to the pages, so trim() drops both
 * together, and results of glyph() must not be kept across it.
 */
#include "engine/font.h"

#include <utility>

namespace vesk {
namespace {

constexpr int kPageSide = 512;
constexpr std::size_t kMostPages = 8;
constexpr Color kClear{255, 255, 255, 0};

// Rounds down below zero too: -1 by 4 gives -1, where plain division would give 0 and crowd the
// pixels on both sides of the pen into one.
int floorDivide(int value, int divisor) {
  return (value >= 0 ? value : value - divisor + 1) / divisor;
}

struct Shrunk {
  Image image;
  Vec2 corner;  // its lower left, from the pen
};

// Shrinks an oversampled glyph, moved right by `shift` of its own pixels, and leaves a clear rim
// of one pixel around its ink.
Shrunk shrink(const Typeface::Bitmap& bitmap, int factor, int shift) {
  const auto columnOf = [&](int x) { return floorDivide(bitmap.left + shift + x, factor); };
  const auto rowOf = [&](int y) { return floorDivide(y - bitmap.top, factor); };
  const auto eachInked = [&](const auto& visit) {
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        const int ink = bitmap.coverage[y * bitmap.width + x];
        if (ink > 0) visit(columnOf(x), rowOf(y), ink);
      }
    }
  };

  // The bounds start inside out, so a bitmap without ink leaves right below left. Ink in column 3
  // alone gives 2 to 5: the column and its rim, with the end exclusive.
  int left = kPageSide, right = -kPageSide, top = kPageSide, bottom = -kPageSide;
  eachInked([&](int column, int row, int) {
    left = std::min(left, column - 1);
    right = std::max(right, column + 2);
    top = std::min(top, row - 1);
    bottom = std::max(bottom, row + 2);
  });
  if (right < left) return {};

  Image image{right - left, bottom - top};
  std::vector<int> sums(static_cast<std::size_t>(image.width) * image.height);
  eachInked([&](int column, int row, int ink) {
    sums[(row - top) * image.width + column - left] += ink;
  });
  for (const int sum : sums) {
    // Thin light strokes on a dark ground look weaker than they are; the power makes up for it.
    const double share = std::pow(sum / (255.0 * factor * factor), 0.75);
    image.pixels.push_back(kClear.withAlpha(static_cast<std::uint8_t>(std::lround(255 * share))));
  }
  return {std::move(image), {left, -bottom}};
}

}  // namespace

bool Font::open(const std::filesystem::path& file) {
  advances_.clear();
  glyphs_.clear();
  return typeface_.open(file);
}

float Font::advance(char32_t character) {
  const auto [entry, isNew] = advances_.try_emplace(character);
  if (isNew) entry->second = typeface_.advance(character);
  return entry->second;
}

const Font::Glyph& Font::glyph(char32_t character, float pixelSize, int phase) {
  const int factor = pixelSize <= 48 ? 4 : pixelSize <= 128 ? 2 : 1;
  const int rasterSize = std::max(1, static_cast<int>(std::lround(pixelSize * factor)));
  // At factor 4 the phases shift by 0 to 3 raster pixels. At factor 2 they give 0, 0, 1, 1 and at
  // factor 1 always 0, so such phases share a glyph.
  const int shift = phase * factor / kPhases;
  const auto key = std::uint64_t{character} << 32 | rasterSize << 8 | factor << 4 | shift;
  const auto [entry, isNew] = glyphs_.try_emplace(key);
  // A blank result is stored as well, so a space is rasterised once per key.
  if (isNew) {
    const Shrunk shrunk = shrink(typeface_.rasterise(character, rasterSize), factor, shift);
    entry->second = store(shrunk.image, shrunk.corner);
  }
  return entry->second;
}

Font::Glyph Font::store(const Image& image, Vec2 corner) {
  if (image.pixels.empty() || std::max(image.width, image.height) > kPageSide) return {};
  if (penX_ + image.width > kPageSide) {
    penX_ = 0;
    penY_ += std::exchange(rowHeight_, 0);
  }
  // After trim() the pen still has its old place; the empty page list leads here, where it is
  // reset.
  if (pages_.empty() || penY_ + image.height > kPageSide) {
    auto page = display_.createTexture(
        {kPageSide, kPageSide, std::vector(std::size_t{kPageSide} * kPageSide, kClear)});
    if (!page) return {};
    pages_.push_back(std::move(page));
    penX_ = penY_ = rowHeight_ = 0;
  }
  pages_.back()->fill(penX_, penY_, image);
  const Size size{image.width, image.height};
  const Rect uv{Vec2{penX_, penY_} / kPageSide, {size.width / kPageSide, size.height / kPageSide}};
  penX_ += image.width;
  rowHeight_ = std::max(rowHeight_, image.height);
  return {pages_.back().get(), {corner, size}, uv};
}

void Font::trim() {
  if (pages_.size() <= kMostPages) return;
  glyphs_.clear();
  pages_.clear();
}

}  // namespace vesk
