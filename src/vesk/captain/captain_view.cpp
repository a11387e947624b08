/*
 * Shows the tavern as a list of commanders, each opening a dialog in which it can be signed. The
 * model supplies the order and the state of the rows. After a signing attempt only the tapped row
 * is updated in place, so the list keeps its order until the screen is opened again.
 */
#include "vesk/captain/captain_view.h"

#include "vesk/captain/captain_model.h"
#include "vesk/captain/commander_card_view.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

class CaptainView : public Screen {
 public:
  explicit CaptainView(const Context& context) : Screen(context) {
    addFrame({.title = tables.cityConf.at("5").name});
    RowList& list = veskPublic.addRowList(root, kCommanderRowHeight);
    list.setSpaceBelow(kCommanderRowHeight);
    for (const CommanderConf* commander : model_.listed()) {
      ListRow& row = addCommanderRow(
          *this, list, *commander, 280,
          [this, commander](ListRow& tapped) { commanderSign(tapped, *commander); });
      row.leftBtn.setKey("captain" + commander->id);
      row.setComplete(model_.isSigned(commander->id));
      if (model_.isSign(commander->id)) veskPublic.addRedDot(row.leftBtn);
    }
    addLog();
  }

 private:
  void commanderSign(ListRow& row, const CommanderConf& commander) {
    // Runs while the dialog is still open above the list, so the tapped row is there to update.
    // The marks are read back from the model, which leaves the row as it was when the signing is
    // refused.
    const auto sign = [this, &row, &commander] {
      veskPublic.showTips(model_.sign(commander.id).tip);
      row.setComplete(model_.isSigned(commander.id));
      if (!model_.isSign(commander.id)) row.leftBtn.hideRedDot();
    };
    addCommanderDialog(
        *this, root, commander,
        {.confirmText = words.Sign, .onConfirm = sign, .price = commander.priceItem});
  }

  CaptainModel model_{playerData, bus};
};

}  // namespace

Node& openCaptain(const Context& context) {
  return Screen::open<CaptainView>(context).root;
}

}  // namespace vesk
