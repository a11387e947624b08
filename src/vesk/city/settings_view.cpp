/*
 * Builds the settings page with one switch for music and one for sound. A Switch can be tapped on
 * either icon or dragged along its track, and both ways end in set, which reports a change and
 * then brings knob and icons in line with the state. The callbacks hold the City by reference, so
 * it must outlive the page.
 */
#include "vesk/city/settings_view.h"

#include "vesk/city/city_controller.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

constexpr Size kTrack{200, 50};
constexpr Vec2 kMiddle = kTrack.center();

// A knob on a track between two icons; left is on. The node itself is the drag area.
// It rests in one of two places and lights when on, so it does not read as a volume.
class Switch : public Layer {
 public:
  Switch(Xui& xui, const std::string& icon, bool isOn, std::function<void(bool)> onChange)
      : Layer(kTrack), isOn_(isOn), onChange_(std::move(onChange)) {
    xui.addSprite(*this, "setting_bg.png", kMiddle);
    knob_ = &xui.addSprite(*this, "setting_btn.png", kMiddle);
    const auto addIcon = [&](const char* normal, const char* selected, float x) {
      // Either icon flips the state, so a tap on the one already lit switches over as well.
      return &xui.addToggle(*this, icon + normal, icon + selected, kMiddle + Vec2{x, 0},
                            [this] { set(!isOn_); });
    };
    onIcon_ = addIcon("1.png", "2.png", -150);
    offIcon_ = addIcon("11.png", "22.png", 150);
    // A drag moves only the knob; the state is decided on release, where x = 99 is on and 100 is
    // off. A cancelled touch puts the knob back to the current state.
    onTouch({.began = [this](const Touch& touch) { return containsWorldPoint(touch.location); },
             .moved = [this](const Touch& touch) { follow(toLocal(touch.location).x); },
             .ended = [this](const Touch& touch) { set(toLocal(touch.location).x < kMiddle.x); },
             .cancelled = [this](const Touch&) { set(isOn_); },
             .swallows = false});
    set(isOn);
  }

 private:
  // Ignores positions where the knob would stick out of the track. With a knob 40 wide it follows
  // between 20 and 180, and beyond that stays where it last was.
  void follow(float x) {
    const float margin = knob_->width() / 2;
    if (x > margin && x < width() - margin) knob_->setPositionX(x);
  }

  void set(bool isOn) {
    // Stores the new state before reporting it, and reports only a real change. The constructor's
    // own call passes the state already stored, so opening the page does not trigger onChange.
    if (std::exchange(isOn_, isOn) != isOn) onChange_(isOn);
    // Runs even without a change, because a drag may have left the knob anywhere; it rests at 50
    // or 150.
    knob_->setPositionX(kMiddle.x + (isOn ? -50 : 50));
    knob_->setColor(isOn ? colors::titlemini : colors::lost);  // a pale knob, lit or grey
    onIcon_->SetMyBtnSelect(isOn);
    offIcon_->SetMyBtnSelect(!isOn);
  }

  bool isOn_;
  std::function<void(bool)> onChange_;
  Sprite* knob_ = nullptr;
  MySelectBtnClass* onIcon_ = nullptr;
  MySelectBtnClass* offIcon_ = nullptr;
};

}  // namespace

void settingUI(const Context& context, City& city) {
  Xui& xui = context.xui;
  const Words& words = context.words;
  const Vec2 center = context.sys.center;
  Node& page = context.veskPublic.addDialog(context.ui.bg, words.Settings);

  const auto addSwitch = [&](const char* key, const std::string& name, float rise, bool isOn,
                             std::function<void(bool)> onChange) {
    Node& card = xui.addSpr9(page, "row_panel.png", {480, 170}, center + Vec2{0, rise});
    xui.addLabel(card, name, colors::titlemini, 28, {240, 128});
    Node& control = card.add<Switch>(xui, std::string("setting_") + key, isOn, std::move(onChange));
    control.setKey(key);
    // Puts the track's centre at 240, 60 in the card, so its corner lands at 140, 35.
    control.setPosition(Vec2{240, 60} - kMiddle);
  };
  addSwitch("music", words.GameMusic, 110, city.getMusic(),
            [&city](bool on) { city.setMusic(on); });
  addSwitch("sound", words.GameSound, -90, city.getSound(),
            [&city](bool on) { city.setSound(on); });
  context.veskPublic.normalBtn(page, {center.x, 130}, words.Exit,
                               [&page] { page.removeFromParent(); });
}

}  // namespace vesk
