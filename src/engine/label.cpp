/*
 * Breaks a text into lines, places its letters and draws them, with a rim if asked. Setters that
 * affect the layout run layOut() again, which fills letters_ and sets the node's size; draw() only
 * reads that result. The outline and the number of revealed characters do not move letters, so
 * they need no new layout.
 */
#include "engine/label.h"

#include "base/text.h"
#include "engine/canvas.h"
#include "engine/font.h"

namespace vesk {
namespace {

// Shrinking stops once the size is no longer above this. With steps of 0.5 it can end just below:
// 9.2 becomes 8.7. A text that is still too big then overflows its box.
constexpr float kSmallestFit = 9;

// Widths are in font sizes.
std::vector<TextLine> breakInFont(const std::u32string& text, Font& font, float limit) {
  return breakLines(
      text, [&](char32_t character) { return font.advance(character); }, limit);
}

// The same number of lines, as even as they can be, so that no word is left alone on the last.
std::vector<TextLine> breakLinesEvenly(const std::u32string& text, Font& font, float limit) {
  std::vector<TextLine> lines = breakInFont(text, font, limit);
  // One line more than there are line breaks in the text means that nothing was wrapped, so there
  // is nothing to even out.
  if (std::ssize(lines) == std::ranges::count(text, U'\n') + 1) return lines;
  const auto cutsWord = [&](const TextLine& line) {
    return line.end < text.size() && text[line.end] != '\n' &&
           !mayBreakBetween(text[line.end - 1], text[line.end]);
  };
  // Each narrower layout that keeps the line count and cuts no word replaces the last. A limit of
  // 10 font sizes tries 9.5, 9 and so on down to 5.5.
  for (float width = limit - 0.5f; width > limit / 2; width -= 0.5f) {
    std::vector<TextLine> narrower = breakInFont(text, font, width);
    if (narrower.size() > lines.size() || std::ranges::any_of(narrower, cutsWord)) break;
    lines = std::move(narrower);
  }
  return lines;
}

}  // namespace

Label::Label(Font& font, std::string text, float fontSize)
    : font_(font), text_(std::move(text)), fontSize_(fontSize) {
  setAnchor({0.5, 0.5});
  // Children keep their own colours instead of taking the text's; the opacity still reaches them.
  setCascadeColor(false);
  layOut();
}

void Label::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  layOut();
}

void Label::setFontSize(float size) {
  fontSize_ = size;
  layOut();
}

void Label::setWrapWidth(float width) {
  wrapWidth_ = width;
  layOut();
}

void Label::setFitBox(Size box) {
  fitBox_ = box;
  layOut();
}

void Label::setLineHeight(float height) {
  lineHeight_ = height;
  layOut();
}

void Label::setAlign(Align align) {
  align_ = align;
  layOut();
}

void Label::layOut() {
  const std::u32string characters = decodeUtf8(text_);
  // height() and textWidth_ come from the latest layOutAt(), so this judges the size just tried.
  const auto overflows = [&] {
    return (fitBox_.width > 0 && textWidth_ > fitBox_.width) ||
           (fitBox_.height > 0 && height() > fitBox_.height);
  };
  layOutAt(characters, fontSize_);
  while (overflows() && shownSize_ > kSmallestFit) layOutAt(characters, shownSize_ - 0.5f);
  invalidate();
}

void Label::layOutAt(const std::u32string& characters, float fontSize) {
  const auto breaker = align_ == Align::Center ? breakLinesEvenly : breakInFont;
  // The limit grows as the font shrinks, so lines are broken anew for each size: a width of 300 is
  // 15 font sizes at 20 but 20 at 15.
  const std::vector<TextLine> lines = breaker(characters, font_, wrapWidth_ / fontSize);
  shownSize_ = fontSize;
  lineCount_ = static_cast<int>(lines.size());
  // std::ranges::max needs an element, so breakLines() must give at least one line, even for an
  // empty text.
  textWidth_ = std::ranges::max(lines, {}, &TextLine::width).width * fontSize;
  const float natural = font_.lineHeight() * fontSize;
  // The line height is meant for the font size that was asked for and shrinks with it: 30 at size
  // 20 becomes 24 when shown at 16.
  const float pitch = lineHeight_ > 0 ? lineHeight_ * fontSize / fontSize_ : natural;
  setSize({wrapWidth_ > 0 ? wrapWidth_ : textWidth_, pitch * static_cast<float>(lineCount_)});

  const float indent = align_ == Align::Left ? 0 : align_ == Align::Center ? 0.5f : 1;
  // Starts from the top edge, as y runs upwards here. Half of the extra pitch goes above the line
  // and half below.
  float baseline = height() - (pitch - natural) / 2 - font_.ascent() * fontSize;
  letters_.clear();
  for (const TextLine& line : lines) {
    float x = (width() - line.width * fontSize) * indent;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      // Blanks take up width but get no letter. The index still counts them, which keeps
      // setRevealed() in step with the text.
      if (characters[i] > ' ') letters_.push_back({characters[i], i, {x, baseline}});
      x += font_.advance(characters[i]) * fontSize;
    }
    baseline -= pitch;
  }
}

void Label::draw(Canvas& canvas, const Transform& world, Color tint) {
  if (letters_.empty() || !canvas.shows(world.apply(Rect{{}, size()}))) return;
  // Glyphs are made for the size on screen, except while that size is changing.
  const float scale = std::hypot(world.a, world.b);
  // Zero means not drawn before and counts as at rest. A label growing over ten frames would
  // otherwise need glyphs of ten sizes.
  const float before = std::exchange(drawnScale_, scale);
  const bool isAtRest = before == 0 || before == scale;
  const float rasterScale = isAtRest && scale > 0.2f ? scale : canvas.pixelScale();

  if (outline_.a > 0) {
    // In screen pixels, and at least one: size 32 at scale 2 gives 64 / 16 = 4.
    const float rim = std::max(1.f, std::round(shownSize_ * scale / 16));
    // The tint's alpha counts twice, so the rim fades faster than the letters over it: at 128 an
    // opaque rim is drawn with 64.
    const auto opacity = static_cast<std::uint8_t>(outline_.a * tint.a * tint.a / (255 * 255));
    for (const Vec2 shift : {Vec2{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}, {-1, 1}}) {
      // The shift stands on the left of `world`, so it is applied on screen and the label's own
      // rotation and scale do not alter it.
      drawLetters(canvas, Transform{.tx = shift.x * rim, .ty = shift.y * rim} * world, rasterScale,
                  outline_.withAlpha(opacity));
    }
  }
  drawLetters(canvas, world, rasterScale, tint);
}

void Label::drawLetters(Canvas& canvas, const Transform& world, float rasterScale, Color color) {
  // Whole-pixel placing is right only for glyphs drawn unrotated and at the size they were made
  // for. `d` is negative as the screen's y runs down.
  const bool isOnGrid = world.b == 0 && world.a == rasterScale && world.d == -rasterScale;
  Transform glyphToPixels = world * Transform{.a = 1 / rasterScale, .d = 1 / rasterScale};
  for (const Letter& letter : letters_) {
    // Letters are stored in text order, so the first one past the limit ends the loop.
    if (letter.index >= revealed_) break;
    Vec2 pen = world.apply(letter.pen);
    int phase = 0;
    if (isOnGrid) {
      // Rounding comes before the split, so the phase stays below kPhases. Were that 4, 10.3 would
      // become pixel 10 with phase 1, and 10.9 pixel 11 with phase 0.
      const float x = std::round(pen.x * Font::kPhases) / Font::kPhases;
      pen = {std::floor(x), std::round(pen.y)};
      phase = static_cast<int>((x - pen.x) * Font::kPhases);
    }
    const Font::Glyph& glyph = font_.glyph(letter.character, shownSize_ * rasterScale, phase);
    if (!glyph.texture) continue;
    glyphToPixels.tx = pen.x;
    glyphToPixels.ty = pen.y;
    canvas.quad(glyph.texture, Blend::Normal, glyphToPixels, glyph.box, glyph.uv, color);
  }
}

}  // namespace vesk
