/*
 * Lists the goods on sale, each with a buy button and a diamond button, and offers larger amounts
 * in a dialog. Both ways end in buy, which leaves the rules to the model and shows its tip.
 * Prices, red dots and sold-out marks are redrawn by follow on UpdateInfos, which a successful
 * purchase fires, so buying needs no redraw of its own. The callbacks hold references to goods in
 * the tables, not copies.
 */
#include "vesk/blackshop/blackshop_view.h"

#include "vesk/blackshop/blackshop_model.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

constexpr double kHoldTime = 1;
constexpr Count kFewDiamonds = 10;

class BlackshopView : public Screen {
 public:
  BlackshopView(const Context& context, Callback tTypeShop)
      : Screen(context), tTypeShop_(std::move(tTypeShop)) {
    addFrame({.title = tables.cityConf.at("2").name, .onBack = [this] { goBack(); }});
    xui.addLabel(root, words.HoldShop, colors::titlemini, 18, {34, sys.height - 120},
                 ap::leftCenter);
    RowList& list = veskPublic.addRowList(root, 100);
    // Read once, at opening: a good that sells out later keeps its row and shows as sold out.
    for (const MarketGood* good : model_.listed()) addRow(list, *good);
    addLog();
    if (tTypeShop_ && playerData.getItemNum("diamond") < kFewDiamonds) {
      veskPublic.showLvUpBox(words.getDiamondDesc);
    }
  }

 private:
  void addRow(RowList& list, const MarketGood& good) {
    ListRow& row = veskPublic.addListRow(
        list, kNormalBtn, words.Buy, [this, &good](ListRow& tapped) { tap(good, tapped); },
        [&good] { return good.desc; });
    row.leftBtn.setKey("blackshop" + good.id);
    row.leftBtn.holdBeginCB = [this, &good, &row] { startHold(good, row); };

    const Rect area = row.costNode.boundingBox();
    MyBtnClass& diamonds = xui.addButton(
        row, {"diamond_btn.png"}, {area.maxX(), area.center().y},
        [this, &good] { longPressBuy(good, true); }, ap::rightCenter);
    diamonds.setKey("diamond" + good.id);

    Node& texts = xui.addNode(row, {0, area.center().y});
    xui.addLabel(texts, good.name, colors::title, 22, {0, 16}, ap::leftCenter);
    Text& price = xui.addLabel(texts, "", colors::btn, 18, {0, -16}, ap::leftCenter);
    follow(row, [=, this, &good, &row, &texts, &price, right = diamonds.boundingBox().minX()] {
      // The price of a tap. A good without a money price is quoted in diamonds here, perhaps as a
      // whole pack.
      showPrice(price, model_.quote(good.id, 1, false));
      veskPublic.settleRedDot(row.leftBtn, !model_.isSeen(good.id));  // also after an undo
      const bool isSoldOut = !model_.isShowBuy(good.id);
      row.haveNode.setVisible(isSoldOut);
      const float left = isSoldOut ? row.haveNode.boundingBox().maxX() + 8 : area.minX();
      texts.setPositionX(left);
      // The cast needs `texts` to hold nothing but Text nodes. With edges at 100 and 400 each
      // label gets 292.
      for (const auto& label : texts.children()) static_cast<Text&>(*label).fit(right - left - 8);
    });
  }

  // Now, and whenever item counts change.
  void follow(Node& owner, const Callback& update) {
    update();
    listen<Vesk_Events::UpdateInfos>(owner, update);
  }

  void showPrice(Text& label, const BlackshopModel::Quote& quote) {
    const Cost cost = veskPublic.costOf(quote.currency, quote.total);
    label.setText(cost.text);
    label.setColor(cost.color());
  }

  void tap(const MarketGood& good, ListRow& row) {
    SaveAction action(playerData);
    buy(good, 1, false);
    markSeen(good, row);
  }

  void startHold(const MarketGood& good, ListRow& row) {
    // A finished hold leaves this set, so each new press has to clear it.
    row.leftBtn.isCancelOnclick = false;
    // Stops the timer of an earlier press. Without this, a short press at 0 and another at 0.8
    // would open the dialog at 1, after a hold of just 0.2.
    row.stopAllActions();
    row.runAction(act::after(kHoldTime, [this, &good, &row] {
      if (!row.leftBtn.isPressed()) return;
      row.leftBtn.isCancelOnclick = true;
      engine.input().cancelTouches();  // or its end could be a swipe, under the dialog
      longPressBuy(good, good.price == 0);
      markSeen(good, row);
    }));
  }

  void markSeen(const MarketGood& good, ListRow& row) {
    // The refresh during a purchase runs before the good is marked, and a refused purchase fires
    // none, so the dot is hidden here.
    row.leftBtn.hideRedDot();
    model_.markSeen(good.id);
  }

  void buy(const MarketGood& good, Count num, bool isDiamond) {
    SaveAction action(playerData);
    veskPublic.showTips(model_.buy(good.id, num, isDiamond).tip);
  }

  void longPressBuy(const MarketGood& good, bool isDiamond) {
    Node& dialog = veskPublic.addDialog(root, good.name);
    xui.addLabel(dialog, words.SelectNumber, colors::titlemini, 22, {sys.cx, sys.height - 215});
    float y = sys.cy + 110;
    // Three amounts put the buttons at 110, -15 and -140 from the centre and the last price at
    // -190, above the cancel button at -290.
    for (const Count pack : model_.packs(good.id, isDiamond)) {
      const std::string amount = std::to_string(pack);
      veskPublic
          .normalBtn(dialog, {sys.cx, y}, amount, [=, this, &good] { buy(good, pack, isDiamond); })
          .setKey("pack" + amount);
      Text& price = xui.addLabel(dialog, "", colors::btn, 20, {sys.cx, y - 50});
      follow(price, [=, this, &good, &price] {
        showPrice(price, model_.quote(good.id, pack, isDiamond));
      });
      y -= 125;
    }
    veskPublic.addCancel(dialog, {sys.cx, sys.cy - 290});
  }

  void goBack() {
    if (!tTypeShop_) return closeToCity();
    // leave can refuse, and then the screen stays and the callback does not run.
    if (!leave()) return;
    root.removeFromParent();
    tTypeShop_();
  }

  BlackshopModel model_{playerData, bus};
  Callback tTypeShop_;
};

}  // namespace

Node& openBlackshop(const Context& context, std::function<void()> tTypeShop) {
  return Screen::open<BlackshopView>(context, std::move(tTypeShop)).root;
}

}  // namespace vesk
