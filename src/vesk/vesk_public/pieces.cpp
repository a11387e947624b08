/*
 * Builds the pieces that screens share: backgrounds, top bars, buttons, tips, red dots, the
 * wizard's hand, dialogs, timers and the slide between screens. Each builder hangs its nodes under
 * a parent and returns a reference or handle, so the caller can adjust them, and what it returns
 * lives no longer than that node. Positions count from the bottom left, with sys giving the
 * screen's size and centre.
 */
#include "engine/engine.h"
#include "vesk/edit/tables.h"
#include "vesk/vesk_public/navigator.h"
#include "vesk/vesk_public/vesk_public.h"
#include "vesk/xui/shared_layers.h"

namespace vesk {
namespace {

constexpr float kTallBackground = 1138;
constexpr double kSlideTime = 0.5;

}  // namespace

const char* backgroundFrame(Background kind) {
  switch (kind) {
    case Background::Base:
      return "bg_1.png";
    case Background::Castle:
      return "bg_castle.png";
    case Background::Box:
      break;
  }
  return "bg_box.png";
}

// Both sides use the left-hand picture anchored at its top left. On the right a scale of -1
// mirrors it about that anchor, so it reaches inwards from 15 short of the edge.
MyBtnClass& VeskPublic::cornerBtn(Node& parent, Side side, Callback cb) {
  const Vec2 corner{side == Side::Left ? 15 : sys.width - 15, sys.height};
  MyBtnClass& button = xui.addButton(parent, {"basic_left.png", "basic_left_hover.png"}, corner,
                                     std::move(cb), ap::leftTop);
  if (side == Side::Right) button.setScale({-1, 1});
  return button;
}

MyBtnClass& VeskPublic::topBgBtn(Node& parent, Side side, Callback cb, std::string title) {
  xui.addSprite(parent, "basic_top_bg.png", {sys.cx, sys.height}, ap::centerTop)
      .setFlippedX(side == Side::Right);
  MyBtnClass& back = cornerBtn(parent, side, [cb = std::move(cb)]() mutable {
    // The callback is emptied before it runs, so a second tap during a slide does nothing. Holding
    // it in a local also keeps it alive if it removes this very button.
    if (const Callback once = std::exchange(cb, {})) once();
  });
  back.setKey("back");
  Text& label =
      xui.addLabel(parent, std::move(title), colors::title, 35, {sys.cx, sys.height - 20});
  // A title that shrinks stays on the line of one that does not.
  label.setPositionY(sys.height - 20 - label.height() / 2);
  // Leaves the button's width plus 30 free on both sides, to keep the title centred. With a button
  // 70 wide on a screen of 640, the title gets 440.
  label.fit(sys.width - 2 * (back.width() + 30));
  return back;
}

std::pair<MyBtnClass&, MyBtnClass&> VeskPublic::topBgBtnCity(Node& parent, Callback left,
                                                             Callback right) {
  xui.addSprite(parent, "city_top.png", {sys.cx, sys.height}, ap::centerTop);
  xui.addSprite(parent, sys.isChinese ? "logo_cn_zh.png" : "logo.png", {sys.cx, sys.height - 15},
                ap::centerTop);
  return {cornerBtn(parent, Side::Left, std::move(left)),
          cornerBtn(parent, Side::Right, std::move(right))};
}

Sprite& VeskPublic::creBg(Node& parent, Background kind, bool showShare) {
  Sprite& background = xui.addSprite(parent, backgroundFrame(kind), sys.center);
  // A picture of exactly this height is stretched or squeezed to the screen's, by about 0.84 at
  // 960; others keep their size.
  if (background.height() == kTallBackground)
    background.setScale({1, sys.height / kTallBackground});
  if (showShare) {
    // Above the tab at the frame's foot, which it would hide.
    MyBtnClass& share = xui.addButton(parent, {"share_button.png", "share_button_hover.png"},
                                      {sys.cx, 80}, [this] { navigator.share(); });
    xui.addCaption(share, words.Share, 20, colors::desc)
        .setPosition(share.size().center() + Vec2{12, 10});
  }
  return background;
}

MyBtnClass& VeskPublic::normalBtn(Node& parent, Vec2 at, std::string text, Callback cb,
                                  ButtonSize size) {
  MyBtnClass& button =
      xui.addButton(parent, size == ButtonSize::Small ? kSmallBtn : kNormalBtn, at, std::move(cb));
  xui.addCaption(button, std::move(text));
  return button;
}

// A tap on the clear mask removes the whole box, and with it all four pieces returned, so the
// references must not be kept past that.
TipsBox VeskPublic::tips_box(std::string text) {
  Node& box = xui.addLyr(ui.fg);
  box.setKey("tipsBox");
  Node& mask = xui.creMaskLy(
      box, kClear, [&box] { box.removeFromParent(); }, true);
  Sprite& bg = xui.addSprite(box, "tips_box.png", {sys.cx, 0}, ap::centerBottom);
  Text& lab = xui.addLabel(bg, std::move(text), colors::titlemini, 20, bg.size().center());
  lab.centered().setDms(380).fit(380, bg.height() - 40);
  return {box, mask, bg, lab};
}

// The text is asked for at each tap, so it can show values as they are then.
MyBtnClass& VeskPublic::infoBtn(Node& parent, Vec2 at, std::function<std::string()> text) {
  MyBtnClass& button = xui.addButton(parent, {"basic_prompt2.png", "basic_prompt1.png"}, at,
                                     [this, text = std::move(text)] { tips_box(text()); });
  button.setKey("info");
  return button;
}

// The back picture fades in and out every two seconds while the front one stays steady.
Node& VeskPublic::blink_port(Node& parent, Vec2 at) {
  Node& marker = xui.addNode(parent, at);
  marker.setKey("redDot");
  xui.addSprite(marker, "blink_bg.png")
      .runAction(act::repeatForever(act::sequence({act::fadeIn(1), act::fadeOut(1)})));
  xui.addSprite(marker, "blink_fg.png");
  return marker;
}

Node& VeskPublic::addRedDot(MyBtnClass& button, std::optional<Vec2> at) {
  // An earlier dot goes first, so a button has at most one from here.
  button.starNode.remove();
  button.starNode = blink_port(button, at.value_or(Vec2{10, button.height() - 9}));
  return *button.starNode;
}

// Can be called again and again: a dot that is already there stays, and its blinking doesn't start
// over.
void VeskPublic::settleRedDot(MyBtnClass& button, bool isDue) {
  if (!isDue) return button.hideRedDot();
  if (!button.hasRedDot()) addRedDot(button);
}

Node& VeskPublic::addStars(Node& parent, std::string_view frame, int count, Vec2 at, Vec2 a) {
  Node& stars = xui.addNode(parent, at, {}, a);
  for (int i = 0; i < count; ++i) {
    // The row's width so far is the next star's place: three stars 20 wide stand at 0, 20 and 40
    // and leave the row 60 wide. A count of zero gives an empty node.
    const Sprite& star = xui.addSprite(stars, frame, {stars.width(), 0}, ap::leftBottom);
    stars.setSize({stars.width() + star.width(), star.height()});
  }
  return stars;
}

void VeskPublic::addUnitCrest(Node& parent, ArmsClass armsClass, Vec2 at) {
  xui.addSprite(parent, "unit_crest.png", at);
  xui.addSprite(parent, tables.icons.at(armsClass), at).setScale(1.5f);
}

Node& VeskPublic::cre_hand(Node& parent, Vec2 at, Hand gesture) {
  Node& hand = xui.addNode(parent, at);
  hand.setKey("hand");
  // The gesture is drawn on an inner node, so that mirroring it for a swipe to the left leaves the
  // returned node's scale alone.
  Node& variant = xui.addNode(hand, {20, -50});
  if (gesture == Hand::Tap) {
    xui.addSprite(variant, "wizard_circle1.png", {-30, 40})
        .runAction(act::repeatForever(
            act::sequence({act::hide(), act::delay(0.5), act::show(), act::delay(0.5)})));
    xui.addSprite(variant, "wizard_hand.png");
  } else {
    xui.addSprite(variant, "wizrd_arrow.png", {-22, 50});
    // The hand glides to the right for a second, then jumps back to the start.
    xui.addSprite(variant, "wizard_hand.png")
        .runAction(
            act::repeatForever(act::sequence({act::moveTo(1, {25, 0}), act::place({-30, 0})})));
    if (gesture == Hand::SwipeLeft) variant.setScale({-1, 1});
  }
  return hand;
}

Handle<> VeskPublic::delayTimeCB(Callback cb, DelayOptions options) {
  if (!cb && !options.endCb) return {};
  // Either callback may be missing alone, and the sequence needs something to call in its place.
  const auto orNothing = [](Callback& callback) { return callback ? callback : [] {}; };
  Node& node = (options.parent ? *options.parent : ui.Animation).add();
  node.runAction(
      act::sequence({act::repeat(options.count, act::after(options.delay, orNothing(cb))),
                     act::call(orNothing(options.endCb)), act::removeSelf()}));
  return node;
}

Node& VeskPublic::addLoadingPicture(Node& parent) {
  // Without the picture's frame a plain label takes its place, so the caller has a node to remove
  // either way.
  if (!engine.frames().find(kLoadingPicture)) {
    return xui.addLabel(parent, "LOADING...", colors::title, 25, sys.center);
  }
  const std::array tips{&words.tips1, &words.tips2, &words.tips3, &words.tips4,
                        &words.tips5, &words.tips6, &words.tips7};
  Sprite& picture = xui.addSprite(parent, kLoadingPicture, sys.center);
  xui.addLabel(picture, *engine.decorRandom().pick(tips), colors::titlemini, 18,
               {picture.width() / 2, -30})
      .centered()
      .setDms(sys.width - 60);
  return picture;
}

Node& VeskPublic::addDialog(Node& parent, std::string title, bool showShare) {
  Node& dialog = xui.creMaskLy(parent, kBlack);
  dialog.setKey("dialog");
  creBg(dialog, Background::Box, showShare);
  xui.addLabel(dialog, std::move(title), colors::title, 40, {sys.cx, sys.height - 150}).fit(460);
  return dialog;
}

// The button is itself a child of the dialog and goes with it.
MyBtnClass& VeskPublic::addCancel(Node& dialog, Vec2 at) {
  return normalBtn(dialog, at, words.Cancel, [&dialog] { dialog.removeFromParent(); });
}

// Moves both screens by one screen width in the same direction. With a width of 640 and `to`
// coming from the left, it starts at x -320 and ends at 320, while `from` goes from the centre to
// 960. An empty `to` lets `from` slide out alone.
void VeskPublic::slide(Node& from, const Handle<>& to, Side comesFrom, bool keepFrom) {
  const Vec2 aside{comesFrom == Side::Left ? -sys.width : sys.width, 0};
  if (to) {
    to->setPosition(sys.center + aside);
    to->runAction(act::moveTo(kSlideTime, sys.center));
  }
  from.runAction(act::moveTo(kSlideTime, sys.center - aside));
  // Runs beside the move and lasts as long, so the old screen goes once it is out of sight. With
  // keepFrom it stays there for the caller.
  if (!keepFrom) from.runAction(act::sequence({act::delay(kSlideTime), act::removeSelf()}));
  // A mask lies over both screens for just as long as they move.
  xui.creMaskLy(ui.fg).runAction(act::sequence({act::delay(kSlideTime), act::removeSelf()}));
}

}  // namespace vesk
