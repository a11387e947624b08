#pragma once

#include "engine/label.h"

namespace vesk {

// A label whose layout calls can be chained: `xui.addLabel(…).setDms(400).centered()`.
class Text : public Label {
 public:
  using Label::Label;

  // Wraps the present text when it is wider than `width`; a narrower one keeps its own size.
  Text& setDms(float width) {
    if (textWidth() > width) setWrapWidth(width);
    return *this;
  }
  // Shrinks this and every later text as far as needed. A side of 0 is not limited.
  Text& fit(float width, float height = 0) {
    setFitBox({width, height});
    return *this;
  }
  Text& centered() {
    setAlign(Align::Center);
    return *this;
  }
  Text& spaced(float lineHeight) {
    setLineHeight(lineHeight);
    return *this;
  }
};

}  // namespace vesk
