/*
 * Shows the contents of the sortie bag as a page with one button. The rows are laid out once, from
 * the bag as it stands at opening, and their height then sets the size of the box. Closing removes
 * the page first and calls onClosed after that.
 */
#include "vesk/roam/item_bank_view.h"

#include <fmt/core.h>

#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

constexpr float kBoxWidth = 540;
constexpr float kPadding = 24;
constexpr float kHeading = 62;
constexpr float kRow = 36;
constexpr float kGap = 20;
constexpr float kRowFull = 330;

class ItemBankView : public Screen {
 public:
  ItemBankView(const Context& context, Callback onClosed) : Screen(context, context.ui.fg) {
    Node& page = veskPublic.addDialog(root, words.ItemBank);
    Node& box =
        xui.addSpr9(page, "battle_bg_box.png", {}, {sys.cx, sys.height - 210}, ap::centerTop);
    box.setKey("bagItems");
    Node& content = box.add();  // hangs from the top left corner
    xui.addLabel(content, words.GetItems, colors::title, 24, {kBoxWidth / 2, -32});
    box.setSize({kBoxWidth, kHeading + listItems(content) + kPadding});
    content.setPositionY(box.height());
    // The box hangs from its top edge, so a long list grows downwards. It is shrunk as a whole
    // when it would reach below 180, and is not enlarged.
    box.setScale(std::min(1.f, (box.position().y - 180) / box.height()));

    veskPublic.normalBtn(page, {sys.cx, 130}, words.Exit, [this, onClosed = std::move(onClosed)] {
      root.removeFromParent();
      onClosed();
    });
  }

 private:
  // Gives the height of the rows.
  float listItems(Node& content) {
    float x = 0;
    float height = 0;
    // Drops come first. The second pass goes on in the row the first one left open, since x and
    // height carry over.
    for (const bool isDrop : {true, false}) {
      for (const auto& [id, count] : playerData.player.temp.item) {
        const ItemConf* item = tables.itemConf.find(id);
        if (!item || count <= 0 || item->isDrop != isDrop) continue;
        if (x == 0) height += kRow;
        Text& label = xui.addLabel(content, words.join(item->name, fmt::format("X{}", count)),
                                   isDrop ? colors::titlemini : colors::special, 20,
                                   {kPadding + x, kRow / 2 - kHeading - height}, ap::leftCenter);
        label.fit(kBoxWidth - 2 * kPadding - x);
        x += label.width() + kGap;
        // A row takes labels until x passes 330. Two labels 150 wide bring x to 170 and then 340,
        // so the third starts a new row. A label thus starts at 330 at the latest and has at least
        // 162 to fit into.
        if (x > kRowFull) x = 0;
      }
    }
    if (height > 0) return height;
    xui.addLabel(content, words.NoItem, colors::titlemini, 20,
                 {kBoxWidth / 2, -kHeading - kRow / 2});
    return kRow;
  }
};

}  // namespace

void curItemUI(const Context& context, std::function<void()> onClosed) {
  Screen::open<ItemBankView>(context, std::move(onClosed));
}

}  // namespace vesk
