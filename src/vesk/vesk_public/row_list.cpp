/*
 * Lays out scrolling lists of equally high rows, and the usual row with its button, badge, costs
 * and info button. RowList keeps its rows from the top down and places them all afresh in stack()
 * after each change. ListRow switches between a CostLine and a completion mark. VeskPublic's
 * builders join the parts, and costsOf turns item counts into the costs that CostLine::upd lays
 * out.
 */
#include "vesk/vesk_public/row_list.h"

#include <fmt/core.h>

#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/vesk_public/vesk_public.h"

namespace vesk {
namespace {

constexpr float kCostSize = 18;
constexpr float kCostGap = 16;
constexpr float kCostPitch = 24;
constexpr float kRowMargin = 34;
constexpr float kInfoRoom = 52;

}  // namespace

// `rows` must hold the same nodes as before: one left out would stay in the content, but would no
// longer be placed or cleared.
void RowList::arrange(std::vector<Node*> rows) {
  rows_ = std::move(rows);
  stack();
}

void RowList::clear() {
  for (Node* row : std::exchange(rows_, {})) row->removeFromParent();
  stack();
}

void RowList::setSpaceBelow(float space) {
  spaceBelow_ = space;
  stack();
}

void RowList::stack() {
  // Taken before the content is resized, since that shifts minOffset(). At an offset of -550 with
  // a minimum of -600 this is 50; if the minimum becomes -700, the list goes to -650.
  const float scrolled = offset() - minOffset();
  float y = rowHeight_ * static_cast<float>(rows_.size()) + spaceBelow_;
  content().setSize({width(), y});
  // Positions count down from the full height. Three rows of 100 with 50 below start from 350 and
  // stand at 250, 150 and 50.
  for (Node* row : rows_) row->setPosition({0, y -= rowHeight_});
  setOffset(std::clamp(minOffset() + scrolled, minOffset(), maxOffset()));
}

void CostLine::upd(std::vector<Cost> costs) {
  removeAllChildren();
  // Costs that share lines come first, so none can land beside one that wants its own line. The
  // order within both groups is kept.
  std::stable_partition(costs.begin(), costs.end(), [](const Cost& cost) { return !cost.ownLine; });
  Node& block = xui_.addNode(*this);
  Vec2 pen{0, -kCostPitch / 2};
  for (const Cost& cost : costs) {
    Text& label = xui_.addLabel(block, cost.text, cost.color(), kCostSize, {}, ap::leftCenter);
    label.fit(width());
    // The test for pen.x > 0 keeps a label that already starts a line from leaving an empty one
    // behind. In a width of 200, two labels of 90 take x = 0 and 106, and a third wraps.
    if (pen.x > 0 && (cost.ownLine || pen.x + label.width() > width()))
      pen = {0, pen.y - kCostPitch};
    label.setPosition(pen);
    pen.x += label.width() + kCostGap;
  }
  // One line needs 24 and two need 48. In a height of 40, one line keeps its scale with its top at
  // 32, while two shrink to 40/48 and fill the height.
  const float needed = kCostPitch / 2 - pen.y;
  const float scale = std::min(1.f, height() / needed);
  block.setScale(scale);
  block.setPosition({0, (height() + needed * scale) / 2});
}

// Members are initialised in the order of their declaration: lvNode reads leftBtn's box, so
// leftBtn must be declared before it. xui_ comes last, which is why the others use the parameter.
ListRow::ListRow(Size size, Xui& xui, const ButtonFrames& frames,
                 std::function<void(ListRow&)> onTap)
    : Layer(size),
      leftBtn(xui.addButton(
          *this, frames, {kRowMargin, size.height / 2},
          [this, onTap = std::move(onTap)] {
            leftBtn.hideGlare();
            onTap(*this);
          },
          ap::leftCenter)),
      costNode(add<CostLine>(Size{}, xui)),
      haveNode(xui.addSprite(*this, "basic_complete.png", {}, ap::leftCenter)),
      lvNode(xui.addSprite(*this, "basic_num_bg.png",
                           {leftBtn.boundingBox().maxX() - 5, leftBtn.boundingBox().maxY() - 5})),
      xui_(xui) {
  xui.addSpr9(*this, "row_panel.png", {size.width - kRowMargin, size.height - 6}, size.center())
      .setLocalOrder(-1);
  const float left = leftBtn.boundingBox().maxX() + 20;
  costNode.setPosition({left, 8});
  costNode.setSize({size.width - kRowMargin - kInfoRoom - left, size.height - 16});
  haveNode.setKey("complete");
  haveNode.setPosition({left, size.height / 2});
  setComplete(false);
  setLevel(0);
}

void ListRow::setComplete(bool complete) {
  haveNode.setVisible(complete);
  costNode.setVisible(!complete);
  leftBtn.SetMyBtnEnable(!complete);
}

void ListRow::setLevel(int level) {
  lvNode.removeAllChildren();
  // Level 0 hides the badge, though its number is still built.
  lvNode.setVisible(level > 0);
  xui_.addNumPic(lvNode, level, "green", lvNode.size().center()).setScale(0.6f);
}

void ListRow::setBadge(std::string_view frame) {
  lvNode.removeAllChildren();
  lvNode.setVisible(true);
  xui_.addSprite(lvNode, frame, lvNode.size().center());
}

RowList& VeskPublic::addRowList(Node& parent, float rowHeight, std::optional<Rect> area) {
  // Leaves 220 free at the foot of the screen and 140 at the top.
  const Rect standard{{0, 220}, {sys.width, sys.height - 360}};
  return xui.addScrollViewV<RowList>(parent, area.value_or(standard), rowHeight);
}

ListRow& VeskPublic::addListRow(RowList& list, const ButtonFrames& frames, std::string name,
                                std::function<void(ListRow&)> onTap,
                                std::function<std::string()> info) {
  auto& row = list.addRow<ListRow>(xui, frames, std::move(onTap));
  xui.addCaption(row.leftBtn, std::move(name));
  infoBtn(row, {row.width() - kRowMargin - kInfoRoom / 2 + 2, row.height() / 2}, std::move(info));
  return row;
}

Cost VeskPublic::costOf(const Id& item, Count amount) const {
  return {tables.words.join(tables.itemConf.at(item).name, fmt::format("X{}", amount)),
          playerData.getItemNum(item) >= amount};
}

std::vector<Cost> VeskPublic::costsOf(const ItemCounts& items, bool partsBelow) const {
  std::vector<Cost> costs;
  for (const auto& [item, amount] : items) {
    costs.push_back(costOf(item, amount));
    // With partsBelow, items that are not isDrop go to lines of their own.
    costs.back().ownLine = partsBelow && !tables.itemConf.at(item).isDrop;
  }
  return costs;
}

}  // namespace vesk
