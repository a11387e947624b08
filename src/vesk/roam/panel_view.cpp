/*
 * Draws the figures, troops and buttons that lie over the map. The constructor builds the fixed
 * parts, and calcMap() then refreshes everything that changes, so callers need just that one call
 * after a change. The troop list and the device count are thrown away and built anew each time.
 * The panel remembers the last bag and whether it has warned, so the pulse answers changes alone
 * and the warning comes once.
 */
#include "vesk/roam/panel_view.h"

#include <fmt/core.h>

#include "vesk/captain/ability_model.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/roam/fog_model.h"
#include "vesk/roam/sortie_model.h"
#include "vesk/roam/transfer_model.h"
#include "vesk/xui/xui.h"

namespace vesk {
namespace {

constexpr float kMargin = 8;
constexpr float kPadding = 16;
constexpr Size kHeader{360, 84};
constexpr float kTroopsWidth = 256;
constexpr float kTroopsRow = 24;
constexpr char kPlate[] = "map_plate.png";
constexpr int kPulseTag = 1;

Action flash() {
  return act::sequence({act::fadeIn(0.5), act::fadeOut(0.5)});
}

}  // namespace

MapPanel::MapPanel(const Context& context, Node& parent, SortieModel& sortie, const FogModel& fog,
                   Callback onItemBank, Callback onTransfer)
    : Context(context), topNode(xui.addLyr(parent)), sortie_(sortie), fog_(fog) {
  topNode.setKey("mapPanel");
  xui.addSprite(topNode, "map_mask.png", sys.center).setSize(sys.size);
  addWarning();
  addHeader();
  itemBankBtn_ = &addButton(0, "map_bag.png", words.ItemBank, std::move(onItemBank));
  itemBankBtn_->setKey("itemBankBtn");
  transferBtn = &addButton(1, "map_device.png", {}, std::move(onTransfer));
  transferBtn->setKey("transferBtn");
  // Comes last, because it writes to the labels and buttons made above.
  calcMap();
}

void MapPanel::addWarning() {
  warnBg_ = &xui.addSpr9(topNode, "map_warning.png", sys.size, sys.center);
  warnBg_->setOpacity(0);
  warnLabels_ = &xui.addSprite(topNode, "map_warning_band.png", {sys.cx, sys.cy + 150});
  const Vec2 middle = warnLabels_->size().center();
  xui.addLabel(*warnLabels_, words.BattleWarn, {255, 90, 90}, 38, middle + Vec2{0, 17});
  xui.addLabel(*warnLabels_, words.Battlewarn1, kWhite, 22, middle - Vec2{0, 24}).fit(400);
  warnLabels_->setVisible(false);
}

void MapPanel::addHeader() {
  Node& plate = xui.addSpr9(topNode, kPlate, kHeader, {kMargin, sys.height - kMargin}, ap::leftTop);
  xui.addLabel(plate, sortie_.map().name, colors::title, 26, {kPadding, 58}, ap::leftCenter)
      .fit(kHeader.width - 2 * kPadding);
  const auto addFigure = [&](const std::string& caption, float x, const char* key) {
    const Text& name = xui.addLabel(plate, caption, colors::titlemini, 18, {x, 24}, ap::leftCenter);
    Text& value = xui.addLabel(plate, "", kWhite, 18, {x + name.width() + 8, 24}, ap::leftCenter);
    value.setKey(key);
    // The value label is handed back so that calcMap() can set its text later. It starts 8 after
    // the caption's measured end, whatever the language.
    return &value;
  };
  labtanshuodu_ = addFigure(words.Exploration, kPadding, "explored");
  labwanchengdu_ = addFigure(words.Complete, kHeader.width / 2 + 6, "completed");
}

MyBtnClass& MapPanel::addButton(int row, std::string_view icon, std::string caption, Callback cb) {
  MyBtnClass& button =
      xui.addButton(topNode, {"map_transfer_btn.png", "map_transfer_btn2.png"}, {}, std::move(cb));
  // Buttons hang below the header with a margin between them. The top edge of row 0 is 8 + 84 + 8
  // = 100 below the screen's top, and row 1 lies one button height and 8 lower.
  const float above = kHeader.height + static_cast<float>(row) * (button.height() + kMargin);
  button.setPosition(
      {kMargin + button.width() / 2, sys.height - 2 * kMargin - above - button.height() / 2});
  xui.addSprite(button, icon, {31, button.height() / 2});
  xui.addCaption(button, std::move(caption), 18)
      .fit(button.width() - 66)
      .setPositionX(button.width() / 2 + 21);
  return button;
}

void MapPanel::calcMap() {
  // The squad is refreshed and copied first, since the troop list and the warning below read
  // sortie_.heros.
  sortie_.refreshSquad();
  sortie_.heros = playerData.player.hero.member;
  transferBtn->setAvailable(isTransferKnown(playerData));
  pulseWhenBagChanged();
  listTroops();
  transferLabNum(sortie_.held(kTransferDevice));
  labwanchengdu_->setText(fmt::format("{}%", sortie_.completionPercent()));
  labtanshuodu_->setText(fmt::format("{}%", fog_.exploredPercent()));
  warnWhenWeak();
}

void MapPanel::pulseWhenBagChanged() {
  const ItemCounts& bag = playerData.player.temp.item;
  // On the first call there is no earlier bag to compare with, so opening the map causes no pulse.
  if (itemTb_ && *itemTb_ != bag) {
    // A pulse under way is replaced, not joined. The new one ends at scale 1, so the button gets
    // its size back wherever the old one stopped.
    itemBankBtn_->stopAction(kPulseTag);
    itemBankBtn_->runAction(
        act::sequence({act::scaleTo(0.2, 1.1f), act::scaleTo(0.2, 0.9f), act::scaleTo(0.1, 1.f)}),
        kPulseTag);
  }
  itemTb_ = bag;
}

void MapPanel::listTroops() {
  memberLabsNode_.remove();
  const float rows = static_cast<float>(sortie_.heros.size());
  // Three stacks give 54 + 72 = 126. A single one would give 78, so the header's height of 84 is
  // used. A stack without a known unit still counts here and leaves its space empty at the bottom.
  const Size size{kTroopsWidth, std::max(kHeader.height, 54 + rows * kTroopsRow)};
  Node& plate =
      xui.addSpr9(topNode, kPlate, size, {sys.width - kMargin, sys.height - kMargin}, ap::rightTop);
  plate.setKey("troops");
  memberLabsNode_ = plate;
  float y = size.height - 26;
  xui.addLabel(plate, words.ArmyStatistics, colors::title, 20, {kPadding, y}, ap::leftCenter);
  y -= 6;
  for (const UnitStack& stack : sortie_.heros) {
    const UnitType* unit = tables.arms.find(stack.id);
    if (!unit) continue;
    y -= kTroopsRow;
    const int capacity = playerData.unitCapacity(stack.id);
    const Text& count = xui.addLabel(plate, fmt::format("{}/{}", stack.num, capacity),
                                     stack.num * 2 < capacity ? colors::red : kWhite, 17,
                                     {size.width - kPadding, y}, ap::rightCenter);
    xui.addLabel(plate, words.caption(unit->name), colors::titlemini, 17, {kPadding, y},
                 ap::leftCenter)
        .fit(size.width - 2 * kPadding - count.width() - 6);
  }
}

void MapPanel::transferLabNum(Count devices) {
  // The old display goes first, because its kind may change between a number, a picture and a
  // price.
  deviceCount_.remove();
  Node& display = xui.addNode(*transferBtn, {transferBtn->width() + 4, transferBtn->height() / 2});
  deviceCount_ = display;
  const bool isFree = isHaveTransferCap(playerData);
  // Free transfer wins over an empty stock. The price appears when the transfer is not free and no
  // device is held.
  const bool isUrgent = !isFree && devices <= 0;
  transferBtn->labName->setText(isUrgent ? words.UrgentTransfer
                                         : tables.itemConf.at(kTransferDevice).name);
  if (isUrgent) {
    // The price stands in the badge's stead, on a wider plate.
    Node& plate = xui.addSpr9(display, kPlate, {84, 0}, {}, ap::leftCenter);
    xui.addSprite(plate, "diamond_btn.png", {24, plate.height() / 2}).setScale(0.7);
    xui.addLabel(plate, fmt::format("x{}", kUrgentTransferDiamonds), kWhite, 20,
                 {58, plate.height() / 2});
    return;
  }
  Node& badge = xui.addSprite(display, "map_transfer_num.png", {}, ap::leftCenter);
  Node& count = isFree ? xui.addSprite(badge, "wuqiongda.png", badge.size().center())
                       : xui.addNumPic(badge, devices, "green", badge.size().center());
  // Long numbers shrink to leave 5 on each side of the badge; short ones stop at 0.85.
  count.setScale(std::min(0.85f, (badge.width() - 10) / count.width()));
}

void MapPanel::warnWhenWeak() {
  // The same stacks at full capacity are the measure. The warning needs less than half of that
  // power, so exactly half does not set it off.
  UnitStacks full = sortie_.heros;
  for (UnitStack& stack : full) stack.num = playerData.unitCapacity(stack.id);
  if (isWarn_ || calcPower(tables, sortie_.heros) * 2 >= calcPower(tables, full)) return;
  // Set before the show starts, so later calls to calcMap() do not repeat it on this panel.
  isWarn_ = true;
  warnBg_->runAction(act::repeat(8, flash()));
  warnLabels_->setOpacity(0);
  warnLabels_->setVisible(true);
  // Eight flashes of one second each. Every flash ends faded out, so the frame is left unseen, and
  // the band is hidden as well.
  warnLabels_->runAction(act::sequence({act::repeat(8, flash()), act::hide()}));
}

}  // namespace vesk
