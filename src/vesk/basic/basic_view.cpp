/*
 * Shows the buildings as a list of rows and buys the next level on a tap. The rows are made once
 * from the model's list, and refresh updates them in place after a purchase or an undo. Tips and
 * the level-up box follow the model's verdict, and the guide is called last so that it meets the
 * final state of the buttons.
 */
#include "vesk/basic/basic_view.h"

#include "vesk/basic/basic_model.h"
#include "vesk/vesk_public/screen.h"
#include "vesk/wizard/guide_controller.h"

namespace vesk {
namespace {

class BasicView : public Screen {
 public:
  explicit BasicView(const Context& context) : Screen(context) {
    addFrame({.title = tables.cityConf.at("1").name, .backKey = "basicCloseBtn"});
    RowList& list = veskPublic.addRowList(root, 100);
    // Order and choice are fixed on opening. A row stays even if its next level needs more mines
    // than are owned; a tap then shows the tip about them.
    for (const Building* building : model_.listed()) addRow(list, *building);
    refresh();
    addLog();
    new_wizard_mgr.basic(wizardBtn);
    listen<Vesk_Events::Undone>(root, [this] {
      new_wizard_mgr.undone(wizardBtn);
      refresh();
      for (const auto& [building, row] : rows_) {
        // Checked for every row, as an undo can change what other buildings can afford.
        veskPublic.settleRedDot(row->leftBtn, static_cast<bool>(model_.isLvUp(building->id)));
      }
      new_wizard_mgr.basic(wizardBtn);
    });
  }

 private:
  void addRow(RowList& list, const Building& building) {
    ListRow& row = veskPublic.addListRow(
        list, kNormalBtn, building.name,
        [this, &building](ListRow& tapped) { buy(building, tapped); },
        [this, &building] { return building.level(model_.savedLevel(building.id)).desc; });
    wizardBtn.add("basic" + building.id, row.leftBtn);
    if (model_.isLvUp(building.id)) veskPublic.addRedDot(row.leftBtn);
    rows_.emplace_back(&building, &row);
  }

  void refresh() {
    for (const auto& [building, row] : rows_) {
      const int lv = model_.savedLevel(building->id);
      // A building with a single level passes 0 whether built or not.
      row->setLevel(building->topLevel() > 1 ? lv : 0);
      row->setComplete(lv >= building->topLevel());
      row->costNode.upd(veskPublic.costsOf(building->level(lv + 1).item));
    }
  }

  void buy(const Building& building, ListRow& row) {
    const SaveAction action(playerData);
    if (const Verdict verdict = model_.lvUp(building.id)) {
      refresh();
      // Read again after the purchase, so the box shows the new level.
      const int lv = model_.savedLevel(building.id);
      veskPublic.showLvUpBox(building.name, lv, building.level(lv).desc);
    } else {
      veskPublic.showTips(verdict.tip);
    }
    if (!model_.isLvUp(building.id)) row.leftBtn.hideRedDot();
    // Also after a refusal, which may have put out the last glare.
    new_wizard_mgr.basic(wizardBtn);
  }

  BasicModel model_{playerData, bus};
  std::vector<std::pair<const Building*, ListRow*>> rows_;
};

}  // namespace

Node& openBasic(const Context& context) {
  return Screen::open<BasicView>(context).root;
}

}  // namespace vesk
