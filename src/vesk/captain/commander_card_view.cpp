/*
 * Builds the two ways a commander is shown: a row in a list and a dialog with a confirm button and
 * an optional price. Both take their text from the same two helpers, so squad size and ability
 * read alike in each. What tapping or confirming does is left to the callback the caller passes
 * in.
 */
#include "vesk/captain/commander_card_view.h"

#include <fmt/core.h>

#include "vesk/edit/tables.h"

namespace vesk {
namespace {

std::string squadLine(const Words& words, const CommanderConf& commander) {
  return words.join(words.Commander, std::to_string(commander.peopNum), Seam::Label);
}

}  // namespace

std::string abilityLine(const Words& words, const CommanderConf& commander) {
  return words.join(words.Ability, commander.ability, Seam::Label);
}

ListRow& addCommanderRow(const Context& context, RowList& list, const CommanderConf& commander,
                         float abilityWidth, std::function<void(ListRow&)> onTap) {
  Xui& xui = context.xui;
  // The description is fetched through a reference to `commander`, which must therefore outlive
  // the row; an entry of the tables does, a local copy would not.
  ListRow& row = context.veskPublic.addListRow(list, kCaptainBtn, commander.name, std::move(onTap),
                                               [&commander] { return commander.desc; });
  // The labels, stars and check mark are placed from the cost node's x, so they move along with
  // it.
  const float left = row.costNode.position().x;
  xui.addLabel(row, squadLine(context.words, commander), colors::btn, 20, {left, 68},
               ap::leftCenter);
  context.veskPublic.addStars(row, kCommanderStar, commander.star, {left + 116, 68},
                              ap::leftCenter);
  xui.addLabel(row, abilityLine(context.words, commander), colors::titlemini, 16, {left, 34},
               ap::leftCenter)
      .setDms(abilityWidth);
  row.haveNode.setScale(0.8f);
  row.haveNode.setPosition({left + 274, 66});
  return row;
}

void addCommanderDialog(const Context& context, Node& parent, const CommanderConf& commander,
                        CommanderDialog options) {
  Xui& xui = context.xui;
  VeskPublic& veskPublic = context.veskPublic;
  const Words& words = context.words;
  const float cx = context.sys.cx;
  const float cy = context.sys.cy;

  Node& dialog = veskPublic.addDialog(parent, commander.name, options.showShare);
  xui.addSprite(dialog, "captain_crest.png", {cx, cy + 180});
  veskPublic.addStars(dialog, kCommanderStar, commander.star, {cx, cy + 106});
  xui.addLabel(dialog, commander.desc, colors::titlemini, 20, {cx, cy + 46})
      .centered()
      .setDms(400)
      .fit(400, 84);
  xui.addSpr9(dialog, "row_panel.png", {460, 96}, {cx, cy - 56});
  xui.addLabel(dialog, squadLine(words, commander) + "\n" + abilityLine(words, commander),
               colors::btn, 20, {cx, cy - 56})
      .centered()
      .spaced(30)
      .setDms(400);

  // The callback is moved out of `options`, so the button owns it after this function has
  // returned. It runs before the dialog is removed, because the button that holds it sits inside
  // that dialog. The dialog closes whatever the callback did, as no result comes back.
  const auto confirm = [&dialog, onConfirm = std::move(options.onConfirm)] {
    onConfirm();
    dialog.removeFromParent();
  };
  veskPublic.normalBtn(dialog, {cx, cy - 160}, options.confirmText, confirm).setKey("confirm");
  float y = cy - 210;
  for (const auto& [item, price] : options.price) {
    xui.addLabel(
        dialog,
        context.tables.words.join(context.tables.itemConf.at(item).name, fmt::format("x{}", price)),
        veskPublic.costOf(item, price).color(), 20, {cx, y});
    // Leaves `y` one step below the last price, so Cancel moves down with the list: two prices
    // stand at cy - 210 and cy - 236, and Cancel at cy - 298. Without a price it is at cy - 246.
    y -= 26;
  }
  veskPublic.addCancel(dialog, {cx, y - 36});
}

}  // namespace vesk
