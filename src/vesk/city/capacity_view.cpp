/*
 * Shows the warehouse's level and capacity and offers the next level for either of two currencies.
 * The constructor writes all figures once, and nothing redraws them: a purchase closes the dialog
 * and notifies the caller, while a refusal only shows the model's tip and leaves the dialog open
 * for another try.
 */
#include "vesk/city/capacity_view.h"

#include "vesk/city/mining_model.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

using Currency = MiningModel::Currency;

class CapacityView : public Screen {
 public:
  CapacityView(const Context& context, Node& parent, Callback onBought)
      : Screen(context, parent), onBought_(std::move(onBought)) {
    veskPublic.addDialog(root, words.SpaceOreBin);
    xui.addLabel(root, words.SpaceOreBinDesc, colors::titlemini, 20, {sys.cx, sys.height - 195},
                 ap::centerTop)
        .centered()
        .setDms(400);

    const float middle = sys.cy + 45;
    Node& card = xui.addSpr9(root, "row_panel.png", {480, 170}, {sys.cx, middle});
    xui.addSprite(card, "ore_warehouse.png", {120, 85});
    const auto addFact = [&](const std::string& name, Count value, float y) {
      xui.addLabel(card, words.caption(name, std::to_string(value)), colors::title, 24, {250, y},
                   ap::leftCenter)
          .fit(210);
    };
    addFact(words.CurrentLevel, model_.capacityLevel(), 108);
    addFact(words.CurrentCapacity, sys.MineralNumMax, 62);

    // The price in Money stands for both currencies: without one, the top level is reached and no
    // offer is made.
    if (model_.nextCapacityPrice(Currency::Money)) {
      addOffer(Currency::Money, {sys.cx - 120, middle - 140});
      addOffer(Currency::Diamond, {sys.cx + 120, middle - 140});
    } else {
      xui.addLabel(root, words.MaxLv, colors::special, 26, {sys.cx, middle - 160});
    }
    veskPublic.normalBtn(root, {sys.cx, 130}, words.Cancel, [this] { root.removeFromParent(); });
  }

 private:
  void addOffer(Currency currency, Vec2 at) {
    // Dereferenced without a test, so the model must have a Diamond price whenever it has one in
    // Money.
    const MiningModel::Price price = *model_.nextCapacityPrice(currency);
    const Cost cost = veskPublic.costOf(price.item, price.amount);
    xui.addLabel(root, cost.text, cost.color(), 22, at).fit(220);
    // Both buttons have the same caption, and the item in the key tells them apart.
    veskPublic.normalBtn(root, at - Vec2{0, 56}, words.Buy, [this, currency] { buy(currency); })
        .setKey("buy " + price.item);
  }

  void buy(Currency currency) {
    if (const Verdict result = model_.buyCapacity(currency); !result) {
      return veskPublic.showTips(result.tip);
    }
    root.removeFromParent();
    onBought_();
  }

  // Initialised here from members of the Screen base, so it is ready when the constructor's body
  // asks for levels and prices.
  MiningModel model_{playerData, sys};
  Callback onBought_;
};

}  // namespace

void buyMiningUI(const Context& context, Node& parent, std::function<void()> onBought) {
  Screen::open<CapacityView>(context, parent, std::move(onBought));
}

}  // namespace vesk
