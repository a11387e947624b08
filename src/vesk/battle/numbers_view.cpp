/*
 * Turns battle amounts into coloured digits that rise from a unit and fade. Ordinary numbers and
 * misses share one queue, dmgNumTb_, from which showNext releases one every 0.25 seconds while
 * isAct_ is set; special numbers go past it. Each number removes itself at the end of its fade, so
 * the queue holds just those not yet started.
 */
#include "vesk/battle/numbers_view.h"

#include <fmt/core.h>

#include "vesk/xui/xui.h"

namespace vesk {
namespace {

constexpr float kRise = 80;
constexpr float kDigitScale = 1.6f;  // as tall as the text

// Late, so that the number can be read for most of its short life.
Action fadeAway(Node& node, double seconds) {
  return act::tween(
      seconds, [&node](float done) { node.setOpacity(int(255 * (1 - done))); }, ease::in(3));
}

}  // namespace

DmgPortNode::DmgPortNode(Xui& xui, Vec2 at, bool isHero) : xui_(xui), share_(isHero ? 0.5f : 1) {
  setPosition(at);
}

// The outer node takes the position, share and fade, the inner row the digit scale, so scaling the
// number in showDmgNum leaves the 1.6 alone. Over a card the two start at 0.8.
Node& DmgPortNode::addNumber(double num) {
  const std::string_view family = num > 0 ? "green" : "red";
  Node& number = xui_.addNode(*this);
  number.setKey(num > 0 ? "gain" : "loss");
  number.setScale(share_);
  Node& row = xui_.addNode(number);
  Sprite& sign = xui_.addSprite(row, fmt::format("num.{}.{}.png", family, num > 0 ? '+' : '-'), {},
                                ap::leftCenter);
  // The sign is drawn apart, and an amount below 1 still shows: 0.3 gives 1, 2.5 gives 3.
  const auto whole = std::max(1LL, std::llround(std::abs(num)));
  Node& digits = xui_.addNumPic(row, whole, family, {sign.width(), 0}, ap::leftCenter);
  row.setSize({sign.width() + digits.width(), 0});
  row.setScale(kDigitScale);
  Sprite& shade = xui_.addSprite(row, "num_shade.png", {row.width() / 2, 0});
  shade.setSize({row.width() * 1.3f, shade.height()});
  shade.setLocalOrder(-1);
  return number;
}

void DmgPortNode::showDmgNum(double num, bool special) {
  Node& number = addNumber(num);
  if (!special) return queue(number);
  number.runAction(act::sequence({act::delay(0.1), act::moveBy(0.4, {0, kRise * share_})}));
  number.runAction(act::sequence({act::scaleTo(0.3, 2), act::delay(0.1), act::scaleTo(0.2, 0.8f)}));
  number.runAction(act::sequence({fadeAway(number, 0.4), act::removeSelf()}));
}

void DmgPortNode::showMiss() {
  Text& miss = xui_.addLabel(*this, "miss", colors::red, 50);
  miss.setOutline(kBlack);
  miss.setScale(share_);
  queue(miss);
}

void DmgPortNode::queue(Node& number) {
  number.setVisible(false);
  dmgNumTb_.push_back(&number);
  if (!isAct_) showNext();
}

// Three numbers queued at once start at 0, 0.25 and 0.5 seconds. The call at 0.75 finds the queue
// empty and clears isAct_, so that the next one queued starts at once.
void DmgPortNode::showNext() {
  isAct_ = !dmgNumTb_.empty();
  if (!isAct_) return;
  Node& number = *dmgNumTb_.front();
  dmgNumTb_.pop_front();
  number.setVisible(true);
  number.runAction(act::moveBy(0.5, {0, kRise * share_}, ease::out(1.5f)));
  number.runAction(act::sequence({fadeAway(number, 0.5), act::removeSelf()}));
  runAction(act::after(0.25, [this] { showNext(); }));
}

}  // namespace vesk
