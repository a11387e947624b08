/*
 * Draws one talent and the line that joins it to its parent. A talent's constructor creates all
 * its parts once, and `show` then switches pictures, visibility and texts to fit a state, so it
 * can be called again after each change. A line is a stretched grey strip with a blue copy on top,
 * which can be hidden or made to grow.
 */
#include "vesk/talenttrees/talent_node_view.h"

#include <fmt/core.h>

#include <numbers>

#include "vesk/edit/kinds.h"

namespace vesk {
namespace {

struct Look {
  std::string_view activated, available, locked, halo;
  float iconScale, markScale, iconRise, counterY;
  Vec2 deleteFromTopRight;
};

constexpr Look kLarge{"xingtu_daanniuxuanzhong.png",
                      "xingtu_daanniuweixuanzhong.png",
                      "xingtu_daanniusuoding.png",
                      "xingtu_daanniuweixuanzhongbg.png",
                      1,
                      1,
                      5,
                      20,
                      {-4, -30}};
constexpr Look kSmall{"xingtu_xiaoanniuxuanzhong.png",
                      "xingtu_xiaoanniuweixuanzhong.png",
                      "xingtu_xiaoanniusuoding.png",
                      "xingtu_xiaoanniuweibg.png",
                      0.8f,
                      0.6f,
                      14,
                      23,
                      {0, -4}};
constexpr Rect kLineStretch{{1, 16}, {1, 1}};

const Look& lookOf(const Talent& conf) {
  return conf.isBig ? kLarge : kSmall;
}

}  // namespace

// The base sprite starts with the activated picture because the counter and the delete button are
// placed from its width and height. The base is built before the members, so the size is known by
// then.
TalentNode::TalentNode(Xui& xui, const Talent& conf, Callback onDelete)
    : Sprite(xui.frame(lookOf(conf).activated)),
      xui_(xui),
      conf_(conf),
      halo_(xui.addSprite(*this, lookOf(conf).halo)),
      icon_(xui.addSprite(*this, fmt::format("xingtu_{}.png", nameOf(conf.armsType)))),
      padlock_(xui.addSprite(*this, "xingtu_suoding.png")),
      arrow_(xui.addSprite(*this, "xingtu_shengji.png")),
      lab_(xui.addLabel(*this, fmt::format("0/{}", conf.needNum), colors::green, 15,
                        {width() / 2, lookOf(conf).counterY})),
      deleteBtn_(xui.addButton(*this, {"xingtu_tanchuanniu.png"},
                               Vec2{width(), height()} + lookOf(conf).deleteFromTopRight,
                               std::move(onDelete))) {
  const Look& look = lookOf(conf);
  setKey(conf.id);
  // All four parts share one spot, and just the icon is visible until the first `show`.
  for (Sprite* part : {&halo_, &icon_, &padlock_, &arrow_}) {
    part->setPosition(size().center() + Vec2{0, look.iconRise});
    part->setVisible(part == &icon_);
  }
  halo_.setLocalOrder(-1);
  icon_.setScale(look.iconScale);
  padlock_.setScale(look.markScale);
  arrow_.setScale(look.markScale);
  deleteBtn_.setKey("deleteBtn");
  deleteBtn_.setScale(0.7f);
  deleteBtn_.setAvailable(false);
}

void TalentNode::show(TalentState state, bool isSelected) {
  const Look& look = lookOf(conf_);
  const bool isActivated = state == TalentState::Activated;
  const bool isLock = state == TalentState::Locked;
  // The arrow takes the icon's place on a selected talent that can still be activated. The screen
  // drops the selection of a locked talent before it calls this.
  const bool invites = isSelected && !isActivated;
  setFrame(xui_.frame(isActivated ? look.activated : isLock ? look.locked : look.available));
  halo_.setVisible(isSelected);
  icon_.setVisible(!isLock && !invites);
  padlock_.setVisible(isLock);
  // With a needNum of 3 this reads 3/3 when activated and 0/3 otherwise; there is no partial
  // progress.
  lab_.setText(fmt::format("{}/{}", isActivated ? conf_.needNum : 0, conf_.needNum));
  lab_.setColor(isLock ? colors::gray : colors::green);
  deleteBtn_.setAvailable(isSelected && isActivated);

  // This runs for the talents after every tap, so an arrow that already moves is left alone
  // instead of starting over.
  if (invites == arrow_.isVisible()) return;
  arrow_.setVisible(invites);
  arrow_.stopAllActions();
  if (!invites) return;
  // Measured from the icon, which stays put, since the arrow itself may have been stopped midway.
  // After the first round it climbs 20 units in half a second, from 10 below to 10 above, and
  // jumps back.
  arrow_.runAction(
      act::repeatForever(act::sequence({act::moveTo(0.5, icon_.position() + Vec2{0, 10}),
                                        act::place(icon_.position() - Vec2{0, 10})})));
}

TalentLine::TalentLine(Xui& xui, Vec2 from, Vec2 to)
    : Scale9Sprite(xui.frame("xingtu_lianjiexian.png"), kLineStretch),
      lineBlue_(add<Scale9Sprite>(xui.frame("xingtu_lianjiexianlanse.png"), kLineStretch)) {
  const Vec2 run = to - from;
  setSize({run.length(), height()});
  setPosition(from + run / 2);
  // The strip is laid flat around the midpoint and then turned. Rotation counts clockwise in
  // degrees, hence the negated y: a run of {0, 100} gives -90 and points straight up.
  setRotation(std::atan2(-run.y, run.x) * 180 / std::numbers::pi_v<float>);
  // Lines are added after the talents, so without the lower order they would cover them.
  setLocalOrder(-1);
  lineBlue_.setSize(size());
  lineBlue_.setPosition({width() / 2, 14});
}

void TalentLine::lineBlueAction() {
  lineBlue_.stopAllActions();
  // Starting at zero width makes the blue grow outwards to both ends; the height stays at full
  // scale.
  lineBlue_.setScale({0, 1});
  lineBlue_.runAction(act::scaleTo(0.5, 1));
}

}  // namespace vesk
