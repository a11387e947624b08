/*
 * Builds a visitor's dialog from an offer: banner, portrait, text, one or two priced confirm
 * buttons and an optional cancel. Each confirm button passes its own price to onConfirm, which is
 * how the caller learns which deal was chosen. The layout is done once in the constructor, from
 * the amounts fixed in the offer.
 */
#include "vesk/city/random_event_view.h"

#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

constexpr float kCostPitch = 28;

class RandomEventView : public Screen {
 public:
  using OnConfirm = std::function<void(const ItemCounts&)>;

  RandomEventView(const Context& context, const EventOffer& offer, OnConfirm onConfirm)
      : Screen(context, context.ui.cg), conf_(*offer.conf), onConfirm_(std::move(onConfirm)) {
    root.setKey("randomEvent");
    veskPublic.addDialog(root, "");
    Node& banner = xui.addSprite(root, "tufashijianbg.png", {sys.cx, sys.height - 96});
    xui.addLabel(banner, words.IncomingCall, colors::title, 30, banner.size().center()).fit(280);

    // The rest is laid out for the least height, in the middle of what the banner leaves.
    const float base = (sys.height - 853) / 2;
    if (!conf_.pic.empty()) addPortrait({sys.cx, base + 585});
    xui.addLabel(root, conf_.desc, colors::titlemini, 20, {sys.cx, base + 384})
        .centered()
        .spaced(28)
        .setDms(400)
        .fit(400, 140);

    // A second price needs a confirm text too, as addPrice makes no button without one. With a
    // choice the prices stand 130 to either side, otherwise the single one is centred.
    const bool hasChoice = !offer.cost2.empty() && !conf_.confirm.empty();
    addPrice(offer.cost, {sys.cx - (hasChoice ? 130 : 0), base + 200}, "confirm");
    if (hasChoice) addPrice(offer.cost2, {sys.cx + 130, base + 200}, "confirm2");
    if (conf_.cancel.empty()) return;
    veskPublic
        .normalBtn(root, {sys.cx, base + 112}, conf_.cancel, [this] { root.removeFromParent(); })
        .setKey("cancel");
  }

 private:
  void addPortrait(Vec2 at) {
    xui.addSprite(root, "visitor_ring.png", at);
    Sprite& visitor = xui.addSprite(root, conf_.pic, at);
    // Only shrinks: a picture of 480 by 300 gets 0.5, one of 120 by 100 stays at 1.
    visitor.setScale(std::min(1.f, 240 / std::max(visitor.width(), visitor.height())));
  }

  // The lines stand above the button.
  void addPrice(const ItemCounts& price, Vec2 at, const char* key) {
    float y = at.y + 24;
    // Goes backwards because y grows upwards, so the first item ends on top. Two lines stand 52
    // and 80 above the button's centre.
    for (auto entry = price.rbegin(); entry != price.rend(); ++entry) {
      const auto& [id, amount] = *entry;
      // A small share can round down to 0.
      if (amount == 0) continue;
      const Cost cost = veskPublic.costOf(id, amount);
      const bool isSpecial = cost.isEnough && !tables.itemConf.at(id).isDrop;
      xui.addLabel(root, cost.text, isSpecial ? colors::special : cost.color(), 22,
                   {at.x, y += kCostPitch})
          .fit(240);
    }
    if (conf_.confirm.empty()) return;
    // A visitor does not come back when asked, so one whose deal was undone stays to be answered.
    const auto confirm = [this, price] {
      const SaveAction action(playerData);
      onConfirm_(price);
      playerData.whenKept([dialog = Handle(root)]() mutable { dialog.remove(); });
    };
    veskPublic.normalBtn(root, at, conf_.confirm, confirm).setKey(key);
  }

  // A reference into the offer's config row, which must outlive the dialog; the offer itself is
  // not kept.
  const RandomEventConf& conf_;
  OnConfirm onConfirm_;
};

}  // namespace

Node& openRandomEvent(const Context& context, const EventOffer& offer,
                      std::function<void(const ItemCounts& price)> onConfirm) {
  return Screen::open<RandomEventView>(context, offer, std::move(onConfirm)).root;
}

}  // namespace vesk
