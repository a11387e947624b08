/*
 * Lists the technologies with their costs and lets the player buy them. `refresh` creates missing
 * rows, updates all listed ones and puts them in the model's order; it runs on opening, after a
 * purchase and after an undo. The guide is called after each of these, once the rows are up to
 * date.
 */
#include "vesk/technology/technology_view.h"

#include "vesk/technology/technology_model.h"
#include "vesk/vesk_public/screen.h"
#include "vesk/wizard/guide_controller.h"

namespace vesk {
namespace {

class TechnologyView : public Screen {
 public:
  explicit TechnologyView(const Context& context) : Screen(context) {
    addFrame({.title = tables.cityConf.at("3").name, .backKey = "close"});
    list_ = &veskPublic.addRowList(root, 100);
    // Must come before the loop, which walks the rows that this creates.
    refresh();
    for (const auto& [id, row] : rows_) {
      if (model_.isBuy(id)) veskPublic.addRedDot(row->leftBtn);
    }
    addLog();
    new_wizard_mgr.technology(wizardBtn);
    listen<Vesk_Events::Undone>(root, [this] {
      new_wizard_mgr.undone(wizardBtn);
      refresh();
      for (const auto& [id, row] : rows_) {
        // An undo can make a technology affordable or put it out of reach, so the dot is settled
        // both ways.
        veskPublic.settleRedDot(row->leftBtn, static_cast<bool>(model_.isBuy(id)));
      }
      new_wizard_mgr.technology(wizardBtn);
    });
  }

 private:
  ListRow& rowOf(const TechnologyConf& conf) {
    // A reference to the map's slot: a new id starts as null, and filling `row` stores the new
    // row. Later calls reuse it, so its button is registered with the guide once.
    ListRow*& row = rows_[conf.id];
    if (!row) {
      row = &veskPublic.addListRow(
          *list_, kNormalBtn, conf.name, [this, &conf](ListRow& tapped) { buy(conf, tapped); },
          [&conf] { return conf.desc; });
      wizardBtn.add("make" + conf.id, row->leftBtn);
    }
    return *row;
  }

  // The list only ever grows.
  void refresh() {
    std::vector<Node*> order;
    for (const TechnologyConf* conf : model_.listed()) {
      ListRow& row = rowOf(*conf);
      row.setComplete(model_.isOwned(conf->id));
      row.costNode.upd(veskPublic.costsOf(conf->need, true));
      order.push_back(&row);
    }
    list_->arrange(std::move(order));
  }

  void buy(const TechnologyConf& conf, ListRow& row) {
    if (const Verdict verdict = model_.buy(conf.id)) {
      // Before the box opens, so rows that the purchase unlocked are already in the list.
      refresh();
      veskPublic.showLvUpBox(verdict.tip);
    } else if (!verdict.tip.empty()) {
      veskPublic.showTips(verdict.tip);
    }
    if (!model_.isBuy(conf.id)) row.leftBtn.hideRedDot();  // owned, or out of reach
    new_wizard_mgr.technology(wizardBtn);
  }

  TechnologyModel model_{playerData, bus};
  RowList* list_ = nullptr;
  IdMap<ListRow*> rows_;
};

}  // namespace

Node& openTechnology(const Context& context) {
  return Screen::open<TechnologyView>(context).root;
}

}  // namespace vesk
