/*
 * Turns touches into presses for push buttons and toggles, and keeps the step guide's buttons by
 * key. The base class tests a touch, keeps the pressed flag and calls the hooks pressed() and
 * released(), where the derived classes change the picture and run the callbacks.
 */
#include "vesk/xui/buttons.h"

#include "engine/scroll_view.h"

namespace vesk {
namespace {

// For a button that has no picture of its own for the state.
constexpr Color kPressedTint{175, 190, 205};
constexpr Color kDisabledTint{105, 110, 120};
constexpr int kDisabledCaptionOpacity = 150;

}  // namespace

Button::Button(const SpriteFrame& normal) : picture_(add<Sprite>(normal)) {
  setSize(normal.size);
  picture_.setAnchor({0.5, 0.5});
  picture_.setPosition(normal.size.center());
  setSwallows(true);
  // The constructor has no parent to search yet, so a scroll view can be found only on entering.
  onEnter([this] {
    if (scrollView()) setSwallows(false);
  });
}

void Button::setSwallows(bool swallowed) {
  onTouch({.began = [this](const Touch& touch) { return press(touch.location); },
           .ended = [this](const Touch& touch) { release(containsWorldPoint(touch.location)); },
           .cancelled = [this](const Touch&) { release(false); },
           .swallows = swallowed});
}

const Node* Button::scrollView() const {
  const Node* node = parent();
  while (node && !dynamic_cast<const ScrollView*>(node)) node = node->parent();
  return node;
}

bool Button::press(Vec2 location) {
  if (!containsWorldPoint(location) || !acceptsPress()) return false;
  // A row that is half scrolled out takes presses only on the half inside the list.
  if (const Node* list = scrollView(); list && !list->containsWorldPoint(location)) return false;
  if (sound) sound();
  // The flag is set before pressed(), and cleared before released(), because refresh() picks the
  // picture by it.
  isbegion_ = true;
  pressed();
  return true;
}

void Button::release(bool onButton) {
  isbegion_ = false;
  released(onButton);
}

// The frames are kept by reference, so they must outlive the button.
MyBtnClass::MyBtnClass(const SpriteFrame& normal, const SpriteFrame& highlight,
                       const SpriteFrame& disabled, Callback cb)
    : Button(normal),
      normal_(normal),
      highlight_(highlight),
      disabled_(disabled),
      cb_(std::move(cb)) {}

void MyBtnClass::SetMyBtnEnable(bool enable) {
  isEnable_ = enable;
  refresh();
}

void MyBtnClass::setAvailable(bool available) {
  setVisible(available);
  SetMyBtnEnable(available);
}

void MyBtnClass::hideRedDot() {
  if (starNode) starNode->setVisible(false);
}

void MyBtnClass::hideGlare() {
  if (liangguang) liangguang->setVisible(false);
}

void MyBtnClass::pressed() {
  refresh();
  if (holdBeginCB) holdBeginCB();
}

void MyBtnClass::released(bool onButton) {
  refresh();
  // A button that was disabled while held runs neither callback on release. isCancelOnclick holds
  // back cb_ alone.
  if (!onButton || !acceptsPress()) return;
  if (cb_ && !isCancelOnclick) cb_();
  if (holdEndCB) holdEndCB();
}

// Frames are compared by address: one object given for two states means that there is no picture
// of its own, and a tint marks the state instead. With the same frame for all three, a press and a
// disabled button differ by tint only.
void MyBtnClass::refresh() {
  picture_.setFrame(!isEnable_ ? disabled_ : isPressed() ? highlight_ : normal_);
  Color tint;
  if (!isEnable_ && &disabled_ == &highlight_) tint = kDisabledTint;
  if (isEnable_ && isPressed() && &highlight_ == &normal_) tint = kPressedTint;
  picture_.setColor(tint);
  if (labName) labName->setOpacity(isEnable_ ? 255 : kDisabledCaptionOpacity);
}

MySelectBtnClass::MySelectBtnClass(const SpriteFrame& normal, const SpriteFrame& selected,
                                   Callback cb)
    : Button(normal), normal_(normal), selected_(selected), cb_(std::move(cb)) {}

// Does not run the callback, so code can set the toggle without causing a click.
void MySelectBtnClass::SetMyBtnSelect(bool select) {
  bIsSelect_ = select;
  picture_.setFrame(select ? selected_ : normal_);
}

void MySelectBtnClass::released(bool onButton) {
  if (!onButton) return;
  SetMyBtnSelect(!bIsSelect_);
  if (cb_) cb_();
}

// A key that is added again points to the new button from then on.
MyBtnClass& WizardButtons::add(const std::string& key, MyBtnClass& button) {
  button.setKey(key);
  buttons_[key] = button;
  return button;
}

MyBtnClass* WizardButtons::find(const std::string& key) const {
  const auto found = buttons_.find(key);
  return found == buttons_.end() ? nullptr : found->second.get();
}

// Ordered by key, not by adding, and without the buttons that are gone.
std::vector<MyBtnClass*> WizardButtons::all() const {
  std::vector<MyBtnClass*> buttons;
  for (const auto& [key, button] : buttons_) {
    if (button) buttons.push_back(button.get());
  }
  return buttons;
}

}  // namespace vesk
