/*
 * Shows the military base as a list of barracks and lets the player level or advance them. Rows
 * are built once from the model's list; refresh then redraws them from the model after a purchase
 * or an undo. A tap either buys a level at once or opens the advancement dialog, and a success
 * goes through celebrate and settleRow. The guide is called again after each of these steps, once
 * the buttons show their new state.
 */
#include "vesk/army/army_view.h"

#include <list>

#include "vesk/army/army_model.h"
#include "vesk/vesk_public/screen.h"
#include "vesk/wizard/guide_controller.h"

namespace vesk {
namespace {

// Also the empty space under the list and, halved, the height at which the unit icon stands.
constexpr float kRowHeight = 110;
constexpr float kRoomForStars = 10;
constexpr float kRoomForIcon = 48;

// The constructor's order matters: the rows must exist before refresh fills them, and their
// buttons must be registered in wizardBtn before the guide is asked for its next step.
class ArmyView : public Screen {
 public:
  explicit ArmyView(const Context& context) : Screen(context) {
    addFrame({.title = tables.cityConf.at("4").name, .backKey = "armyuiCloseBtn"});
    RowList& list = veskPublic.addRowList(root, kRowHeight);
    list.setSpaceBelow(kRowHeight);
    for (const Barracks* barracks : model_.listed()) addRow(list, *barracks);
    refresh();
    addLog();
    new_wizard_mgr.army(wizardBtn);
    listen<Vesk_Events::Undone>(root, [this] {
      new_wizard_mgr.undone(wizardBtn);
      for (Row& row : rows_) {
        // The undo may have taken back an advancement, so the row starts again from the barracks
        // it was listed with and moves on only while the saved data shows an advancement.
        row.conf = row.listed;
        while (model_.isShowAdvanced(row.conf->id))
          row.conf = &tables.army.at(row.conf->advancedId);
      }
      refresh();
      // Runs after refresh and may bring a red dot back, unlike settleRow, which only hides one.
      for (const Row& row : rows_) {
        veskPublic.settleRedDot(row.node->leftBtn, model_.canImprove(row.conf->id));
      }
      new_wizard_mgr.army(wizardBtn);
    });
  }

 private:
  struct Row {
    const Barracks* listed;
    const Barracks* conf;  // an advancement changes it
    ListRow* node = nullptr;
    Handle<> unitMarks{};  // the class icon and the stars
  };

  void addRow(RowList& list, const Barracks& barracks) {
    Row& row = rows_.emplace_back(Row{&barracks, &barracks});
    // Both callbacks read row.conf when they run, so after an advancement the same row levels and
    // describes the advanced barracks.
    ListRow& node = veskPublic.addListRow(
        list, kArmyBtn, barracks.name, [this, &row](ListRow&) { tap(row); },
        [this, &row] { return row.conf->level(model_.savedLevel(row.conf->id)).desc; });
    row.node = &node;
    node.leftBtn.setPosition(node.leftBtn.position() + Vec2{0, kRoomForStars});
    node.lvNode.setPosition(node.lvNode.position() + Vec2{8, kRoomForStars});
    node.haveNode.setPosition(node.haveNode.position() + Vec2{kRoomForIcon, 0});
    node.costNode.setPosition(node.costNode.position() + Vec2{kRoomForIcon, 0});
    // Narrowed by the same 48 that it was moved, to make room for the icon.
    node.costNode.setSize({node.costNode.width() - kRoomForIcon, node.costNode.height()});
    // The key keeps the id of the listed barracks, even when the row later shows its advanced
    // form.
    wizardBtn.add("armyui" + barracks.id, node.leftBtn);
    if (model_.canImprove(barracks.id)) veskPublic.addRedDot(node.leftBtn);
  }

  void refresh() {
    for (Row& row : rows_) {
      const Barracks& barracks = *row.conf;
      ListRow& node = *row.node;
      node.leftBtn.labName->setText(barracks.name);
      // A barracks with a single level gets neither badge nor level number: it passes 0.
      if (barracks.topLevel() > 1 && model_.isAdvanced(barracks.id)) {
        node.setBadge("adv_up.png");
      } else {
        node.setLevel(barracks.topLevel() > 1 ? model_.savedLevel(barracks.id) : 0);
      }
      // At the top level this is the first level of the advanced form, so the row counts as
      // complete only when there is nothing left to advance to.
      const BarracksLevel* next = model_.nextPurchase(barracks.id);
      node.setComplete(!next);
      node.costNode.upd(next ? costsOf(*next) : std::vector<Cost>());

      const UnitType& unit = tables.arms.at(barracks.armsid);
      const Rect button = node.leftBtn.boundingBox();
      // The old marks go first, or each refresh would stack another icon and more stars on the
      // row.
      row.unitMarks.remove();
      row.unitMarks = xui.addNode(node);
      xui.addSprite(*row.unitMarks, tables.icons.at(unit.pic),
                    {button.maxX() + 39, kRowHeight / 2});
      veskPublic.addStars(*row.unitMarks, kUnitStar, unit.star, {button.center().x, 19});
    }
  }

  // Technologies follow the items as further cost lines, each with a count of X1 and marked by
  // whether it is researched.
  std::vector<Cost> costsOf(const BarracksLevel& level) const {
    std::vector<Cost> costs = veskPublic.costsOf(level.conditions, true);
    for (const Id& technology : level.needitemid) {
      costs.push_back({words.join(tables.make.at(technology).name, "X1"),
                       model_.isResearched(technology), true});
    }
    return costs;
  }

  void tap(Row& row) {
    // Asked before lvUp, which at the top level could only refuse, as there is no next level of
    // its own.
    if (model_.isAdvanced(row.conf->id)) return advancedUI(row);
    // Lives to the end of the tap, so the celebration and the guide's step fall within it as well
    // as the purchase.
    const SaveAction action(playerData);
    const Verdict verdict = model_.lvUp(row.conf->id, sys.isTutorialLocked());
    veskPublic.showTips(verdict.tip);
    if (verdict) celebrate(*row.conf);
    settleRow(row);
  }

  // Opens the dialog only; nothing is bought until its button runs `advance`. The button's
  // callback holds references to the row and the dialog, so both must last as long as it can be
  // pressed.
  void advancedUI(Row& row) {
    const Barracks& advanced = tables.army.at(row.conf->advancedId);
    const UnitType& unit = tables.arms.at(advanced.armsid);
    Node& dialog = veskPublic.addDialog(root, words.Advanced);
    const float top = sys.cy + 170;
    veskPublic.addUnitCrest(dialog, unit.pic, {sys.cx, top - 20});
    veskPublic.addStars(dialog, kUnitStar, unit.star, {sys.cx, top - 100});
    xui.addLabel(dialog, unit.name, colors::title, 25, {sys.cx, top - 140}).fit(460);
    xui.addLabel(dialog, unit.desc, colors::titlemini, 20, {sys.cx, top - 180}, ap::centerTop)
        .centered()
        .setDms(400);
    const auto advance = [this, &row, &dialog, &advanced] {
      const SaveAction action(playerData);
      const Verdict verdict = model_.advancedUp(row.conf->id);
      veskPublic.showTips(verdict.tip);
      // A refusal leaves the dialog open and the row as it was.
      if (!verdict) return;
      // After advancedUp, which needs the base's id, and before celebrate, whose refresh draws the
      // row from conf.
      row.conf = &advanced;
      celebrate(advanced);
      settleRow(row);
      // Stays last, since the callback belongs to a button inside this dialog and the steps above
      // still use its captures.
      dialog.removeFromParent();
    };
    veskPublic.normalBtn(dialog, {sys.cx, sys.cy - 190}, words.Advanced, advance).setKey("advance");
    veskPublic.addCancel(dialog, {sys.cx, sys.cy - 280});
  }

  // Call it only after a purchase: level and description are read back from the saved data.
  void celebrate(const Barracks& barracks) {
    refresh();
    const int level = model_.savedLevel(barracks.id);
    veskPublic.showLvUpBox(barracks.name, level, barracks.level(level).desc);
  }

  // Also after a refusal, which may have put out the guide's last glare.
  void settleRow(const Row& row) {
    if (!model_.canImprove(row.conf->id)) row.node->leftBtn.hideRedDot();
    new_wizard_mgr.army(wizardBtn);
  }

  ArmyModel model_{playerData, bus};
  // A list, because the row callbacks keep references to its elements; a vector would move them as
  // it grows.
  std::list<Row> rows_;
};

}  // namespace

Node& openArmy(const Context& context) {
  return Screen::open<ArmyView>(context).root;
}

}  // namespace vesk
