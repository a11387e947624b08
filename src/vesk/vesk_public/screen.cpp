/*
 * Builds the frame that screens share and moves from one screen to the next. closeToCity, the
 * default for the back button and swipe, goes through slideTo, where leave() lets the first call
 * pass and stops later ones.
 */
#include "vesk/vesk_public/screen.h"

namespace vesk {

Screen::Screen(const Context& context) : Screen(context, context.ui.bg) {}

Screen::Screen(const Context& context, Node& parent)
    : Context(context), root(parent.add<Root>(sys.size)) {
  root.setAnchor(ap::center);
  root.setPosition(sys.center);
}

MyBtnClass& Screen::addFrame(ScreenFrame frame) {
  const Callback back = frame.onBack ? frame.onBack : [this] { closeToCity(); };
  // Gives `back` for the side that matches backSide and an empty callback for the other, or for
  // both when swipes is false.
  const auto swipeFrom = [&](Side side) {
    return frame.swipes && frame.backSide == side ? back : Callback();
  };
  xui.addSwipeMask(root, swipeFrom(Side::Right), swipeFrom(Side::Left));
  veskPublic.creBg(root, frame.background);
  return wizardBtn.add(frame.backKey,
                       veskPublic.topBgBtn(root, frame.backSide, back, std::move(frame.title)));
}

Node& Screen::addLog(float height) {
  Node& view = veskPublic.cityInfoView(root, {611, height});
  // From over the foot of a list above down behind the frame's top edge, which stands a little
  // below the log's own top.
  Sprite& shadow =
      xui.addSprite(view, "shadow.png", {view.width() / 2, view.height() - 10}, ap::centerBottom);
  shadow.setSize({shadow.width(), 48});
  shadow.setLocalOrder(-2);
  return view;
}

void Screen::slideTo(Side comesFrom, const std::function<Handle<>()>& open) {
  // leave() is asked before open() runs, so a second tap during the slide does not build another
  // screen.
  if (leave()) veskPublic.slide(root, open(), comesFrom);
}

void Screen::closeToCity() {
  slideTo(Side::Left, [this] { return navigator.openCity(); });
}

}  // namespace vesk
