/*
 * Builds two screens that are opened from the fortress: a list of commanders to appoint and a grid
 * of honors to claim. Both share a frame whose back button hands the screen's root to
 * closeToCastle. A tap goes to the model, then the screen updates its own rows or cells, and
 * links.changed lets the fortress follow. The screens keep pointers to the rows, cells and table
 * entries they show, which must therefore outlive them.
 */
#include "vesk/castle/sub_screens_view.h"

#include "vesk/captain/commander_card_view.h"
#include "vesk/castle/castle_model.h"
#include "vesk/castle/honor_model.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

class SubScreen : public Screen {
 protected:
  SubScreen(const Context& context, FortressLinks givenLinks, std::string title,
            Background background)
      : Screen(context), links(std::move(givenLinks)) {
    addFrame({.title = std::move(title),
              .onBack =
                  [this] {
                    // The fortress is asked to close the screen only if leave() agrees.
                    if (leave()) links.closeToCastle(root);
                  },
              .backSide = Side::Right,
              .background = background});
  }

  const FortressLinks links;
};

class CommanderView : public SubScreen {
 public:
  CommanderView(const Context& context, CastleModel& model, FortressLinks givenLinks)
      : SubScreen(context, std::move(givenLinks), context.words.Commander, Background::Base),
        model_(model) {
    RowList& list = veskPublic.addRowList(root, kCommanderRowHeight);
    for (const CommanderConf* commander : model.signedCommanders()) {
      ListRow& row = addCommanderRow(*this, list, *commander, 300,
                                     [this, commander](ListRow&) { commanderSet(*commander); });
      row.leftBtn.setKey("commanderUI" + commander->id);
      // Every row gets a red dot here, and the refresh after the loop hides those that are not
      // wanted.
      veskPublic.addRedDot(row.leftBtn);
      rows_[commander->id] = &row;
    }
    refresh();
    addLog();
    links.wizard();
  }

 private:
  void refresh() {
    for (const auto& [id, row] : rows_) {
      // Each signed commander needs an entry in playerData.commander, because at() does not
      // tolerate a missing id.
      const CommanderRow& state = playerData.commander.at(id);
      row->haveNode.setVisible(state.issel);
      // The dot depends on isselected, not on issel, which drives the mark above. It is only ever
      // hidden here, never brought back.
      if (state.isselected) row->leftBtn.hideRedDot();
    }
  }

  void commanderSet(const CommanderConf& commander) {
    // Runs later, from the dialog's confirm button. The reference leads to the table entry and not
    // to a local copy, so it still holds after this method has returned.
    const auto appoint = [this, &commander] {
      model_.SetCommander(commander.id);
      refresh();
      links.changed();
      links.wizard();
    };
    addCommanderDialog(
        *this, root, commander,
        {.confirmText = words.SetCommander, .onConfirm = appoint, .showShare = true});
    // Called once the dialog stands, and again by appoint after the choice is made.
    links.wizard();
  }

  CastleModel& model_;
  IdMap<ListRow*> rows_;
};

class HonorView : public SubScreen {
 public:
  HonorView(const Context& context, HonorModel& model, FortressLinks givenLinks)
      : SubScreen(context, std::move(givenLinks), context.words.Honor, Background::Box),
        model_(model) {
    RowList& list = veskPublic.addRowList(root, 115, Rect{{0, 44}, {sys.width, sys.height - 150}});
    Node* line = nullptr;
    int count = 0;
    for (const HonorConf* honor : model.listed()) {
      // Three cells to a row: the fourth honor has index 3, so column 0, and starts a new row.
      // Columns 0, 1 and 2 lie at -190, 0 and 190 from the row's centre.
      const int column = count++ % 3;
      if (column == 0) line = &list.addRow();
      Node& cell = xui.addNode(*line, line->size().center() + Vec2{(column - 1) * 190, 0});
      cells_.emplace_back(&cell, honor);
      fill(cell, *honor);
    }
    // An undo can change the state of any honor, so all cells are drawn again.
    listen<Vesk_Events::Undone>(root, [this] {
      for (const auto& [cell, honor] : cells_) fill(*cell, *honor);
    });
  }

 private:
  using State = HonorModel::State;

  void fill(Node& cell, const HonorConf& honor) {
    constexpr Color kUnreached{150, 150, 150};
    // Indexed by State, so the pairs must keep the order Unreached, Reached, Claimed.
    constexpr ButtonFrames kFrames[] = {{"honor_btn1.png", "honor_btn2.png"},
                                        {"rongyuweiling1.png", "rongyuweiling2.png"},
                                        {"honor_btn_own1.png", "honor_btn_own2.png"}};
    const State state = model_.honor(honor.id);
    // fill also serves to redraw a cell, so the former button has to go first.
    cell.removeAllChildren();
    MyBtnClass& button = xui.addButton(cell, kFrames[static_cast<int>(state)], {},
                                       [this, &cell, &honor] { receiveHonor(cell, honor); });
    button.setKey("honor" + honor.id);
    const float middle = button.width() / 2;
    xui.addSprite(button, "honor_" + honor.type + (state == State::Unreached ? "_off.png" : ".png"),
                  {middle, 65});
    xui.addLabel(button, honor.name, state == State::Unreached ? kUnreached : colors::btn, 18,
                 {middle, 23})
        .fit(button.width() - 26);
    if (state == State::Claimed)
      xui.addSprite(button, "basic_honor.png", {button.width() - 26, 76});
  }

  void receiveHonor(Node& cell, const HonorConf& honor) {
    // Opened before the model opens its own action, and lasts until the fortress has been told of
    // the change.
    const SaveAction action(playerData);
    if (const Verdict claim = model_.receiveHonor(honor.id)) {
      fill(cell, honor);
      veskPublic.showTips(claim.tip);
      links.changed();
    } else {
      // Reached for unreached and for already claimed honors alike; both show condition, reward
      // and progress.
      veskPublic.tips_box(model_.details(honor.id));
    }
  }

  HonorModel& model_;
  std::vector<std::pair<Node*, const HonorConf*>> cells_;
};

}  // namespace

Node& commanderUI(const Context& context, CastleModel& model, FortressLinks links) {
  return Screen::open<CommanderView>(context, model, std::move(links)).root;
}

Node& honorUI(const Context& context, HonorModel& model, FortressLinks links) {
  return Screen::open<HonorView>(context, model, std::move(links)).root;
}

}  // namespace vesk
