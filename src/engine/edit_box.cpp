/*
 * Keeps a line of text as whole code points with a caret index into it, and an unfinished
 * composition beside it that is shown at the caret but not yet part of the text. Touches, keys and
 * typed text change this state, and refresh() then rebuilds the label, the placeholder and the
 * caret from it. Listeners hear of an edit after the refresh, so they see the new text.
 */
#include "engine/edit_box.h"

#include "base/text.h"
#include "engine/engine.h"

namespace vesk {
namespace {

constexpr float kMargin = 14;

}  // namespace

EditBox::EditBox(Font& font, Size size, float fontSize)
    : font_(font),
      field_(add<Layer>(Size{size.width - 2 * kMargin, size.height})),
      label_(field_.add<Label>(font, "", fontSize)),
      placeholder_(field_.add<Label>(font, "", fontSize)),
      caretMark_(field_.add<ColorLayer>(Size{2, fontSize}, Color{})) {
  setSize(size);
  setAnchor({0.5, 0.5});
  field_.setPositionX(kMargin);
  field_.setClipsToBounds(true);
  for (const auto& part : field_.children()) {
    part->setAnchor({0, 0.5});
    part->setPositionY(size.height / 2);
  }
  placeholder_.setFitBox({field_.width(), 0});
  refresh();

  onTouch({.began = [this](const Touch& touch) {
    if (!isShown() || !containsWorldPoint(touch.location)) return false;
    moveCaretTo(label_.toLocal(touch.location).x);
    engine()->input().setFocus(this);
    return true;
  }});
  onEnter([this] {
    // The input and the display are captured on entry, so the exit handler needs no engine(),
    // which focusChanged() allows to be null.
    onExit([this, &input = engine()->input(), &display = engine()->display()] {
      if (!hasFocus_) return;
      input.setFocus(nullptr);
      display.setTextInput(std::nullopt);
    });
  });
}

std::string EditBox::text() const {
  return encodeUtf8(text_);
}

void EditBox::setText(std::string_view text) {
  text_ = decodeUtf8(text).substr(0, maxLength_);
  caret_ = text_.size();
  refresh();
}

void EditBox::setTextColor(Color color) {
  label_.setColor(color);
  caretMark_.setFill(color);
}

void EditBox::setPlaceholder(std::string text, Color color) {
  placeholder_.setText(std::move(text));
  placeholder_.setColor(color);
  placeholder_.setOpacity(150);
}

void EditBox::setPassword(bool hidden) {
  isPassword_ = hidden;
  refresh();
}

void EditBox::focusChanged(bool hasFocus) {
  hasFocus_ = hasFocus;
  composing_.clear();
  if (engine()) {
    engine()->display().setTextInput(
        hasFocus ? std::optional(engine()->toPixels().apply(worldBox())) : std::nullopt);
  }
  refresh();
  report(hasFocus ? Event::Began : Event::Ended);
}

void EditBox::insert(std::string_view text) {
  std::u32string added = decodeUtf8(text);
  // Control characters are dropped, line breaks and tabs among them, so a pasted text stays one
  // line.
  std::erase_if(added, [](char32_t c) { return c < ' ' || (c >= 0x7F && c < 0xA0); });
  // The inner min keeps the unsigned subtraction from wrapping when the limit was lowered below
  // the present length. With a limit of 10, a text of 8 takes 2 more characters and a text of 12
  // takes none.
  added.resize(std::min(added.size(), maxLength_ - std::min(maxLength_, text_.size())));
  text_.insert(caret_, added);
  caret_ += added.size();
  composing_.clear();
  refresh();
  if (!added.empty()) report(Event::Changed);
}

void EditBox::compose(std::string_view unfinished) {
  composing_ = decodeUtf8(unfinished);
  refresh();
}

void EditBox::press(Key key) {
  if (!composing_.empty()) return;  // the keys are the input method's
  // The caret steps back first: at 3 it moves to 2, and character 2 is erased.
  if (key == Key::Backspace && caret_ > 0) return erase(--caret_);
  if (key == Key::Delete && caret_ < text_.size()) return erase(caret_);
  if (key == Key::Paste) return insert(engine()->display().clipboard());
  if (key == Key::Enter) {
    engine()->input().setFocus(nullptr);
    return report(Event::Returned);
  }
  if (key == Key::Left && caret_ > 0) --caret_;
  if (key == Key::Right && caret_ < text_.size()) ++caret_;
  if (key == Key::Home) caret_ = 0;
  if (key == Key::End) caret_ = text_.size();
  refresh();
}

void EditBox::erase(std::size_t at) {
  text_.erase(at, 1);
  refresh();
  report(Event::Changed);
}

void EditBox::moveCaretTo(float x) {
  // Without the composition, an index into the shown characters is also one into text_.
  composing_.clear();
  const std::u32string characters = shown();
  for (caret_ = 0; caret_ < characters.size(); ++caret_) {
    const float advance = widthOf({&characters[caret_], 1});
    // The caret goes to the nearer edge of a character. With advances of 10, an x of 17 becomes 7,
    // then -3, and stops at caret 2. Beyond the last character the loop ends with the caret behind
    // the text.
    if (x < advance / 2) break;
    x -= advance;
  }
  refresh();
}

float EditBox::widthOf(std::u32string_view characters) const {
  float width = 0;
  for (const char32_t character : characters) width += font_.advance(character);
  return width * label_.fontSize();
}

std::u32string EditBox::shown() const {
  std::u32string characters = std::u32string(text_).insert(caret_, composing_);
  if (isPassword_) std::ranges::fill(characters, U'•');
  return characters;
}

void EditBox::refresh() {
  const std::u32string characters = shown();
  label_.setText(encodeUtf8(characters));
  placeholder_.setVisible(characters.empty());

  // A text longer than the box slides, to keep the caret in sight.
  const float caretX = widthOf(characters.substr(0, caret_ + composing_.size()));
  // In a field 172 wide with a caret of 2, a caretX of 200 gives a slide of -30, which puts the
  // caret at 170, just inside. Without focus the text shows from its start.
  const float slide = hasFocus_ ? std::min(0.f, field_.width() - caretMark_.width() - caretX) : 0;
  label_.setPositionX(slide);
  caretMark_.setPositionX(slide + caretX);
  // Stopping the old blink keeps a second one from running beside it, and the caret stays visible
  // for the first half second after a change.
  caretMark_.stopAllActions();
  caretMark_.setVisible(hasFocus_);
  if (hasFocus_) {
    caretMark_.runAction(act::repeatForever(
        act::sequence({act::delay(0.5), act::hide(), act::delay(0.5), act::show()})));
  }
}

void EditBox::report(Event event) {
  // The copy keeps the function alive if the listener replaces itself through onEvent() while it
  // runs.
  if (const auto listener = listener_) listener(event);
}

}  // namespace vesk
