/*
 * Shows a dialogue box whose text types itself out beside an animated head. RobotBox::show drops
 * the former box, builds a snap panel with a label, starts the typing and has addHead slide in the
 * face with its mouth, eye and signals. These parts run on their own timers, apart from the
 * typing. They all descend from the node kept in node_, so removing that one ends the whole
 * display.
 */
#include "vesk/vesk_public/robot_box.h"

#include "engine/engine.h"
#include "vesk/vesk_public/snap_panel.h"
#include "vesk/xui/shared_layers.h"
#include "vesk/xui/xui.h"

namespace vesk {
namespace {

constexpr float kPanelHeight = 170;
constexpr float kTextMargin = 25;

Action turning(double seconds, Action change) {
  return act::spawn({act::rotateBy(seconds, 360), std::move(change)});
}

}  // namespace

Node& RobotBox::show(std::string text, std::function<void()> endCb) {
  // node_ can refer to one box, so an earlier one must go before it is overwritten, or remove()
  // could no longer reach it.
  remove();
  Node& box = xui.addNode(ui.Animation, sys.center);
  box.setKey("robot");
  node_ = box;

  // With the shift of 60, a screen 640 wide gets a panel from x = 140 to 620, which leaves the
  // left side to the head.
  const Size size{sys.width - 160, kPanelHeight};
  Node& panel = addSnapPanel(*this, box, {60, 0}, size, 0.2).box;
  Text& label = xui.addLabel(panel, std::move(text), colors::btn, 18,
                             {size.width / 2 - 200, size.height - kTextMargin}, ap::leftTop);
  label.spaced(25).setDms(size.width - 70).fit(size.width - 70, size.height - 1.5f * kTextMargin);
  Xui::playLabel(label, std::move(endCb));
  addHead(box);
  return box;
}

void RobotBox::addHead(Node& box) {
  Sprite& face = xui.addSprite(box, "wizrd_head.png", {-260, 0}, ap::rightCenter);
  face.runAction(act::moveBy(0.3, {65, 0}));
  Node& head = xui.addNode(face, face.size().center());
  addMouth(head);
  addEye(head);
  addSignals(head);
}

// The eye glides in from a random spot, turns once and fades. After that it repeats a cycle of 8
// s: 1.5 in, 1.5 out, 5 of rest.
void RobotBox::addEye(Node& head) {
  Random& chance = engine.decorRandom();
  const Vec2 stray{chance.between(-80, 40), chance.between(-80, 40)};
  xui.addSprite(head, "wizrd_eye.png", stray)
      .runAction(act::sequence({
          act::moveTo(1, {}),
          act::rotateBy(1, 360),
          act::fadeOut(1),
          act::repeatForever(act::sequence(
              {turning(1.5, act::fadeIn(1.5)), turning(1.5, act::fadeOut(1.5)), act::delay(5)})),
      }));
}

void RobotBox::addSignals(Node& head) {
  const auto sweep = [](int opacity, double sinking, double fading, double rest) {
    // Each pass leaves the sprite 90 lower, faded and hidden. Place, opacity and visibility are
    // therefore restored first, or a repeat would show nothing.
    return act::sequence({
        act::place({}),
        act::fadeTo(0, opacity),
        act::show(),
        act::spawn({act::fadeOut(fading), act::sequence({act::moveBy(sinking, {0, -90}),
                                                         act::hide(), act::delay(rest)})}),
    });
  };
  xui.addSprite(head, "wizrd_if1.png").runAction(act::repeatForever(sweep(255, 0.5, 1, 7)));
  Sprite& second = xui.addSprite(head, "wizrd_if2.png");
  second.setVisible(false);
  // The wait of 0.5 s lets the first signal finish sinking before this one appears.
  second.runAction(act::sequence(
      {act::delay(0.5), sweep(255, 1, 2, 0), act::repeatForever(sweep(200, 0.5, 0.5, 6))}));
}

// The talk is drawn up in advance as ten flaps of 0.3 to 0.7 s, so it lasts 3.3 to 7.3 s whatever
// the length of the text.
void RobotBox::addMouth(Node& head) {
  Random& chance = engine.decorRandom();
  std::vector<Action> talk{act::delay(0.3)};
  for (int word = 0; word < 10; ++word) {
    talk.insert(talk.end(), {act::delay(chance.real(0.2, 0.4)), act::show(),
                             act::delay(chance.real(0.1, 0.3)), act::hide()});
  }
  Sprite& mouth = xui.addSprite(head, "wizrd_mouth.png");
  mouth.setVisible(false);
  mouth.runAction(act::sequence(std::move(talk)));
}

}  // namespace vesk
