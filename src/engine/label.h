#pragma once

#include <string_view>

#include "engine/node.h"

namespace vesk {

class Font;

// UTF-8 text in the node's colour. Its size follows from the text.
class Label : public Node {
 public:
  enum class Align { Left, Center, Right };

  Label(Font& font, std::string text, float fontSize);

  const std::string& text() const { return text_; }
  void setText(std::string text);
  float fontSize() const { return shownSize_; }  // after shrinking to fit
  void setFontSize(float size);
  // Breaks lines at words, and between Chinese characters; the label is then this wide. 0 is off.
  void setWrapWidth(float width);
  // The font shrinks as far as it must for the text, this and every later one, to fit the box. A
  // side of 0 is not limited.
  void setFitBox(Size box);
  void setLineHeight(float height);  // 0 is the font's own
  void setAlign(Align align);
  // A dark rim, for text that stands on a picture.
  void setOutline(Color color) { change(outline_, color); }
  // Shows only the first characters, each where it stands in the whole text.
  void setRevealed(std::size_t characters) { change(revealed_, characters); }
  std::size_t revealed() const { return revealed_; }

  int lineCount() const { return lineCount_; }
  float textWidth() const { return textWidth_; }  // of the widest line

 private:
  struct Letter {
    char32_t character;
    std::size_t index;  // in the text
    Vec2 pen;
  };

  void layOut();
  void layOutAt(const std::u32string& characters, float fontSize);
  void draw(Canvas& canvas, const Transform& world, Color tint) override;
  void drawLetters(Canvas& canvas, const Transform& world, float rasterScale, Color color);

  Font& font_;
  std::string text_;
  float fontSize_;
  float shownSize_ = 0;
  float wrapWidth_ = 0;
  Size fitBox_;
  float lineHeight_ = 0;
  Align align_ = Align::Left;
  Color outline_{0, 0, 0, 0};
  std::size_t revealed_ = std::string::npos;
  std::vector<Letter> letters_;
  int lineCount_ = 0;
  float textWidth_ = 0;
  float drawnScale_ = 0;
};

}  // namespace vesk
