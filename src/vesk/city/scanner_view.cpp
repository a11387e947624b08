/*
 * Draws a decorative window: a drifting sky, a wandering cursor, numbers that change with it and
 * short flashes of interference. The constructor adds the layers from back to front and starts the
 * loops. roam and flashLater each end their actions with a call to themselves, and the cursor's
 * moves drive measure. The Random is held by reference and must outlive the window.
 */
#include "vesk/city/scanner_view.h"

#include "engine/engine.h"
#include "vesk/xui/xui.h"

namespace vesk {
namespace {

constexpr Size kWindow{599, 210};
constexpr Vec2 kMiddle = kWindow.center();
constexpr double kDriftTime = 180;
constexpr Vec2 kDriftStart{583, kMiddle.y};
// The left readout of each pair; the right one mirrors it.
constexpr Vec2 kReadouts[] = {{49.5, 100}, {59.5, 157}, {59.5, 45}, {109.5, 63}};

class Scanner : public Layer {
 public:
  Scanner(Xui& xui, Random& chance) : Layer(kWindow), chance_(chance) {
    // The sky copies travel beyond the window's edges and would show there.
    setClipsToBounds(true);
    addSky(xui);
    xui.addSprite(*this, "jianzhu.png", {kMiddle.x, 95});
    cursor_ = &xui.addSprite(*this, "guangbiao.png", kMiddle);
    xui.addSprite(*this, "zuobiao.png", {kMiddle.x + 2, 95});
    for (const Vec2 at : kReadouts) {
      readouts_.push_back({&xui.addLabel(*this, "0", colors::btn, 10, at),
                           &xui.addLabel(*this, "0", colors::btn, 10, {width() - at.x, at.y})});
    }
    interference_ = &xui.addSprite(*this, "ganrao1.jpg", {kMiddle.x, 0});
    interference_->setOpacity(0);
    roam();
    flashLater();
  }

 private:
  int drawPause() { return chance_.between(10, 60); }

  void addSky(Xui& xui) {
    const auto addCopy = [&](Vec2 at) -> Node& {
      Node& copy = xui.addSprite(*this, "xingkogn.jpg", at, ap::leftCenter);
      copy.setSnapsToPixels(true);
      return copy;
    };
    // Takes a copy 1130 to the left in 180 seconds, then puts it back at the start.
    const Action drift = act::repeatForever(
        act::sequence({act::moveTo(kDriftTime, {-547, kMiddle.y}), act::place(kDriftStart)}));
    addCopy(kDriftStart).runAction(drift);
    // Covers the window at the beginning, while the first looping copy is still coming in from the
    // right. It runs once and then stays parked at the start.
    addCopy({16, kMiddle.y})
        .runAction(
            act::sequence({act::moveTo(kDriftTime, {-1094, kMiddle.y}), act::place(kDriftStart)}));
    // Sets off half a period late. At 90 seconds the first copy has moved 565 and stands at 18, so
    // the two keep following each other at that distance.
    addCopy(kDriftStart).runAction(act::sequence({act::delay(kDriftTime / 2), drift}));
  }

  void roam() {
    const int hops = chance_.between(3, 5);
    std::vector<Action> path;
    for (int hop = 0; hop < hops; ++hop) {
      const Vec2 to = kMiddle + Vec2{chance_.between(-200, 200), chance_.between(-50, 50)};
      // The tween ignores its progress value and serves only to call measure while the cursor
      // moves.
      path.push_back(act::spawn({act::moveTo(1, to), act::tween(1, [this](float) { measure(); })}));
      path.push_back(act::delay(0.2));
    }
    cursor_->setOpacity(0);
    cursor_->runAction(act::sequence(std::move(path)));
    // Runs beside the path. Four hops take 4.8 seconds and this takes 5.8 before its pause, so the
    // path is over when roam starts again.
    cursor_->runAction(act::sequence({act::fadeIn(0.5), act::delay(1.2 * hops), act::fadeOut(0.5),
                                      act::after(drawPause(), [this] { roam(); })}));
  }

  void measure() {
    const Vec2 at = cursor_->position();
    // An unchanged x leaves the numbers alone, so they rest when the cursor does.
    if (std::exchange(measuredX_, at.x) == at.x) return;
    int hundreds = 0;
    const auto reading = [&](float value) {
      return std::to_string(static_cast<int>(value) + hundreds + chance_.between(0, 99));
    };
    for (const auto& [left, right] : readouts_) {
      // Sets the pairs apart: at x = 300 the second pair's left number lies between 500 and 599.
      hundreds += 100;
      left->setText(reading(at.x));
      right->setText(reading(at.y));
    }
  }

  void flashLater() {
    // Either the lower edge or half the picture's height, drawn anew for each flash. The move
    // happens while the picture is still transparent.
    const Vec2 at{kMiddle.x, chance_.between(0, 1) * interference_->height() / 2};
    interference_->runAction(
        act::sequence({act::delay(drawPause()), act::place(at), act::fadeIn(0.1), act::delay(0.2),
                       act::fadeOut(0.1), act::call([this] { flashLater(); })}));
  }

  Random& chance_;
  Sprite* cursor_ = nullptr;
  Sprite* interference_ = nullptr;
  std::vector<std::pair<Text*, Text*>> readouts_;
  float measuredX_ = kMiddle.x;
};

}  // namespace

void create_center_act(const Context& context, Node& parent, Vec2 at) {
  Node& window = parent.add<Scanner>(context.xui, context.engine.decorRandom());
  window.setKey("scanner");
  // The window is placed by its corner, so half its size is taken off to centre it on the point.
  window.setPosition(at - kMiddle);
  // Added after the window, so the frame lies over its edges.
  context.xui.addSprite(parent, "waikuang.png", at);
}

}  // namespace vesk
