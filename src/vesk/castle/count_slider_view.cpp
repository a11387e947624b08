/*
 * Turns a touch or a given count into a knob position, a filled bar and a written "count/maximum",
 * and tells the owner. Touches run through follow, which reports only a changed count, while
 * setPxByNum reports even an unchanged one. Both end in report, which stores the count before
 * calling the owner, so count() is already current inside the callback.
 */
#include "vesk/castle/count_slider_view.h"

#include <fmt/core.h>

namespace vesk {
namespace {

constexpr float kReach = 40;  // beyond each end, where the minus and the plus stand

}  // namespace

CountSlider::CountSlider(Xui& xui, const Words& words, int maximum,
                         std::function<void(int)> onCount)
    : words_(words), maximum_(maximum) {
  setKey("slider");
  fill_ = &add<ProgressTimer>(xui.frame("slider_fill.png"));
  knob_ = &xui.addSprite(*this, "slider_knob.png");
  setSize({fill_->width(), knob_->height()});
  setAnchor(ap::center);
  const Vec2 middle = size().center();
  fill_->setAnchor(ap::center);
  fill_->setPosition(middle);
  xui.addSprite(*this, "slider_bg.png", middle).setLocalOrder(-3);
  plusMinus_ = &xui.addSprite(*this, "slider_addsub.png", middle);
  plusMinus_->setLocalOrder(-2);
  xui.addSprite(*this, "slider_track.png", middle).setLocalOrder(-1);
  text_ = &xui.addLabel(*this, words_.Num, colors::btn, 22, {middle.x, -22});
  setPxByNum(0);
  // Set after the first setPxByNum, so that building the slider does not call an owner that has
  // yet to receive its pointer.
  onCount_ = std::move(onCount);

  const auto began = [this](const Touch& touch) {
    const Rect reach{{-kReach, 0}, {width() + 2 * kReach, height()}};
    if (!knob_->isVisible() || !reach.contains(toLocal(touch.location))) return false;
    follow(touch.location);
    return true;
  };
  onTouch({.began = began,
           .moved = [this](const Touch& touch) { follow(touch.location); },
           .swallows = false});
}

void CountSlider::follow(Vec2 location) {
  const float x = std::clamp(toLocal(location).x, 0.f, width());
  placeKnob(x);
  // The knob's outer edge counts, so that both ends are easy to reach.
  const float edge = x + (x < width() / 2 ? -knob_->width() : knob_->width()) / 2;
  // With a width of 200, a knob of 40 and a maximum of 10, x = 180 gives the edge 200 and so 10,
  // while x = 10 gives the edge -10, which is floored to -1 and clamped to 0.
  const auto chosen = static_cast<int>(std::floor(edge / width() * static_cast<float>(maximum_)));
  if (const int count = std::clamp(chosen, 0, maximum_); count != count_) report(count);
}

void CountSlider::setPxByNum(int count) {
  count = std::clamp(count, 0, maximum_);
  // A maximum of 0 puts the knob at the far end with the bar full, and avoids a division by zero.
  placeKnob(maximum_ > 0 ? width() * static_cast<float>(count) / static_cast<float>(maximum_)
                         : width());
  report(count);
}

void CountSlider::showFull(int capacity) {
  // The touch handler tests this visibility, so hiding the knob also refuses new touches.
  knob_->setVisible(false);
  plusMinus_->setVisible(false);
  showCount(capacity, capacity);
}

void CountSlider::placeKnob(float x) {
  knob_->setPosition({x, height() / 2});
  fill_->setPercentage(x / width() * 100);
}

void CountSlider::report(int count) {
  count_ = count;
  showCount(count, maximum_);
  if (onCount_) onCount_(count);
}

void CountSlider::showCount(int count, int of) {
  text_->setText(words_.join(words_.Num, fmt::format("{}/{}", count, of), Seam::Label));
}

}  // namespace vesk
