/*
 * Queues short messages and shows them as rising plates, and also handles the loading overlay and
 * the back key. showTips, showWarning and the back key feed queueToast, which starts the chain
 * when it is idle. startNextToast shows one toast and sets a timer to call itself again, until it
 * finds the queue empty and clears tipsIsRun_.
 */
#include "engine/engine.h"
#include "vesk/edit/words.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/vesk_public/vesk_public.h"
#include "vesk/xui/shared_layers.h"

namespace vesk {
namespace {

constexpr double kExitWindow = 2;
constexpr char kToastKey[] = "toast";

// Every toast rises to the same spot, so the earlier ones move on to stay readable, on either
// of the layers that hold toasts.
void makeRoomFor(const Node& toast, std::initializer_list<const Node*> layers) {
  const auto plateHeight = [](const Node& node) { return node.children().front()->height(); };
  std::vector<Node*> earlier;
  for (const Node* layer : layers) {
    if (!layer) continue;
    for (const auto& node : layer->children()) {
      if (node->key() == kToastKey && node.get() != &toast) earlier.push_back(node.get());
    }
  }
  if (earlier.empty()) return;
  // Half of each plate plus a gap of 2: heights of 50 and 70 give 62. All the earlier toasts move
  // by the same distance.
  const float room = (plateHeight(toast) + plateHeight(*earlier.back())) / 2 + 2;
  for (Node* node : earlier) node->runAction(act::moveBy(0.2, {0, room}, ease::out(2)));
}

}  // namespace

void VeskPublic::reset() {
  tipsTb_.clear();
  // If this stayed true with no toast left to run the timer, queueToast would only append and
  // nothing would be shown.
  tipsIsRun_ = false;
  loadingHide();
  robot.remove();
}

void VeskPublic::addTextPlate(Node& parent, std::string text, float wrapWidth) {
  Text& label = xui.addLabel(parent, std::move(text), colors::special, 20, sys.center);
  label.centered().setDms(wrapWidth);
  const Size size{label.textWidth() + 50, label.height() + 30};
  // The plate is sized from the wrapped label and so is added after it; the order of -1 puts it
  // behind the text.
  xui.addSpr9(parent, "map_transfer_num.png", size, sys.center).setLocalOrder(-1);
}

void VeskPublic::showTips(std::string text, double duration) {
  playerData.whenKept([this, toast = Toast{std::move(text), duration}] { queueToast(toast); });
}

// Unlike showTips, this does not go through playerData.whenKept, and it asks for the key layer.
void VeskPublic::showWarning(std::string text, double duration) {
  queueToast({std::move(text), duration, true});
}

void VeskPublic::queueToast(Toast toast) {
  if (toast.text.empty()) return;
  tipsTb_.push_back(std::move(toast));
  if (!tipsIsRun_) startNextToast();
}

void VeskPublic::startNextToast() {
  tipsIsRun_ = !tipsTb_.empty();
  if (!tipsIsRun_) return;
  auto [text, duration, isAboveAll] = std::move(tipsTb_.front());
  tipsTb_.pop_front();

  Node& toast = xui.addLyr(isAboveAll && keyLayer_ ? *keyLayer_ : ui.fg);
  addTextPlate(toast, std::move(text), sys.width - 100);
  makeRoomFor(toast, {&ui.fg, keyLayer_.get()});
  toast.setKey(kToastKey);
  toast.setPositionY(sys.cy + 100);
  toast.setOpacity(0);
  // The next toast comes while this one is still up. With a duration of 2 it starts at 1.5 s, and
  // this one is removed at 3.5 s. The timer runs on the toast itself, so removing the toast early
  // breaks the chain until reset().
  toast.runAction(act::after(0.75 * duration, [this] { startNextToast(); }));
  toast.runAction(act::fadeIn(0.4));
  toast.runAction(act::sequence({act::moveBy(0.5, {0, 200}, ease::in(0.2f)), act::delay(duration),
                                 act::fadeOut(1), act::removeSelf()}));
}

void VeskPublic::loadingShow(std::string text) {
  // Clears any earlier overlay first, since loadingMaskly_ keeps track of one.
  loadingHide();
  Node& overlay = xui.creMaskLy(ui.fg);
  overlay.setKey("loading");
  addTextPlate(overlay, std::move(text), 0);
  loadingMaskly_ = overlay;
}

void VeskPublic::KeypadMainLayer(Node& scene) {
  Node& layer = scene.add();
  keyLayer_ = layer;
  layer.onKeyReleased([this](Key key) {
    if (key != Key::Back) return;
    const double now = engine.scheduler().now();
    // A channelExit handler replaces the double press altogether.
    if (channelExit) {
      channelExit();
    } else if (exitWindowEnd_ && now < *exitWindowEnd_) {
      engine.end();
    } else {
      // A press at 10 s opens a window up to 12 s. A second press at 11.9 quits, while one at 12
      // only opens a new window.
      exitWindowEnd_ = now + kExitWindow;
      // Above the crawl and the chapter intro too, or the next press would quit unwarned.
      queueToast({words.TwiceExitGame, kToastSeconds, true});
    }
  });
}

}  // namespace vesk
