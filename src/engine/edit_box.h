#pragma once

#include "engine/input.h"
#include "engine/label.h"

namespace vesk {

// One line of editable text. A tap starts editing; a tap elsewhere or the return key ends it. It
// has no background: add one as a child of a negative local order.
class EditBox : public TextTarget {
 public:
  enum class Event { Began, Changed, Returned, Ended };

  EditBox(Font& font, Size size, float fontSize);

  std::string text() const;
  void setText(std::string_view text);  // reports no event
  void setTextColor(Color color);
  void setPlaceholder(std::string text, Color color);
  void setMaxLength(std::size_t characters) { maxLength_ = characters; }
  void setPassword(bool hidden);
  bool isPassword() const { return isPassword_; }
  void onEvent(std::function<void(Event)> listener) { listener_ = std::move(listener); }

 private:
  void focusChanged(bool hasFocus) override;
  void insert(std::string_view text) override;
  void compose(std::string_view unfinished) override;
  void press(Key key) override;

  void erase(std::size_t at);
  void moveCaretTo(float x);
  float widthOf(std::u32string_view characters) const;
  std::u32string shown() const;
  void refresh();
  void report(Event event);

  Font& font_;
  Node& field_;
  Label& label_;
  Label& placeholder_;
  ColorLayer& caretMark_;
  std::u32string text_;
  std::u32string composing_;
  std::size_t caret_ = 0;
  std::size_t maxLength_ = 256;
  bool isPassword_ = false;
  bool hasFocus_ = false;
  std::function<void(Event)> listener_;
};

}  // namespace vesk
