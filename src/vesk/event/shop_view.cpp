/*
 * Shows one row for each unit on sale and rebuilds the rows after a sale. The callbacks share
 * ownership of the ShopModel, which keeps the visit alive while a row can still sell from it. The
 * redraw is registered after the model's own removal of the offer and relies on running after it.
 */
#include "vesk/event/event_controller.h"
#include "vesk/event/shop_model.h"

namespace vesk {
namespace {

constexpr float kOfferHeight = 112;

}  // namespace

void EventUI::shop(const EventRecord& event) {
  Page& page = init("shop");
  page.addTitle(event.name);
  page.addText(event.desc);
  listOffers(page.addList(kOfferHeight),
             std::make_shared<ShopModel>(playerData, sortie_, chain.port(), event));
  page.addLastButton(words.Exit, goOn(event));
}

void EventUI::listOffers(RowList& list, const std::shared_ptr<ShopModel>& visit) {
  // Measured from the lower limit, because the limits shift with the number of rows.
  const float scrolled = list.offset() - list.minOffset();
  list.clear();
  for (const ItemConf* item : visit->offers()) {
    // Taken before addRow, so the number of rows equals this item's index in offers().
    const auto buy = [this, &list, visit, offer = list.rows().size()] {
      const SaveAction action(playerData);
      const Verdict bought = visit->buy(offer);
      veskPublic.showTips(bought.tip);
      if (bought) playerData.whenKept([this, &list, visit] { listOffers(list, visit); });
    };
    Node& row = list.addRow();
    row.setKey("offer");
    xui.addSpr9(row, "row_panel.png", {400, kOfferHeight - 6}, row.size().center());
    veskPublic.normalBtn(row, {sys.cx, kOfferHeight - 42}, item->name, buy);

    // Three costs get 120 each, the first centred 120 left of the middle.
    const float spacing = 360 / static_cast<float>(item->consume.size());
    Vec2 at{sys.cx - 180 + spacing / 2, 23};
    for (const auto& [id, amount] : item->consume) {
      const Color color = sortie_.held(id) >= amount ? colors::btn : Page::kWarning;
      xui.addLabel(row, veskPublic.costOf(id, amount).text, color, 18, at).fit(spacing);
      at.x += spacing;
    }
  }
  list.setOffset(std::min(list.minOffset() + scrolled, list.maxOffset()));
}

}  // namespace vesk
