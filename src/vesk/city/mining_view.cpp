/*
 * Shows the mines screen: a warehouse panel on top, a list of mines below it and a log. The
 * constructor builds the nodes and then fills them through redraw; addWarehouse has to come before
 * that, because it sets the node pointers which the update methods write to. A press on a button
 * changes MiningModel inside a SaveAction, and then the parts that depend on it are refreshed. An
 * undo redraws the rows and the figures together. Between these events a local countdown ticks
 * once a second, and reads the stock again from the model only at multiples of Sys::MineralTime.
 */
#include "vesk/city/mining_view.h"

#include <fmt/core.h>

#include "vesk/city/capacity_view.h"
#include "vesk/city/mining_model.h"
#include "vesk/vesk_public/screen.h"
#include "vesk/wizard/guide_controller.h"

namespace vesk {
namespace {

constexpr Size kBarSize{420, 15};
constexpr float kDividerPitch = 5;
constexpr float kPanelHeight = 190;
constexpr float kRowHeight = 100;
// Lets the countdown be stopped by itself, without touching other actions on the same label.
constexpr int kCountDownTag = 1;
constexpr Color kHeading{130, 160, 200};
constexpr ButtonFrames kStartBtn{"kaicai_button.png", "kaicai_button_hover.png"};
constexpr ButtonFrames kStopBtn{"tinggong_button.png", "tinggong_button_hover.png"};

// Empty for a resource that no mine should yield.
std::string_view barFrameOf(std::string_view resource) {
  if (resource == "money") return "xingbi_kuangc.png";
  if (resource == "crystal") return "shuijing_kuangc.png";
  return resource == "gas" ? "qikaung_kuangc.png" : "";
}

class MiningView : public Screen {
 public:
  explicit MiningView(const Context& context) : Screen(context) {
    root.setKey("mining");
    addFrame({.title = words.MineralCenter, .backKey = "miningUIClose"});
    addWarehouse();
    // The panel hangs 100 below the top, so 106 and the panel's height leave a gap of 6. With a
    // height of 853 the list ends at 557.
    const float listTop = sys.height - 106 - kPanelHeight;
    RowList& list =
        veskPublic.addRowList(root, kRowHeight, Rect::between({0, 204}, {sys.width, listTop}));
    for (const MineConf* mine : model_.listed()) {
      rows_.emplace_back(&list.addRow(), mine);
      updRow(*rows_.back().first, *mine);
    }
    addLog();
    redraw();
    // Rows are rebuilt before redraw, since redraw ends by handing wizardBtn to the guide, and by
    // then updRow has registered the new buttons in it.
    listen<Vesk_Events::Undone>(root, [this] {
      new_wizard_mgr.undone(wizardBtn);
      for (const auto& [row, mine] : rows_) updRow(*row, *mine);
      redraw();
    });
  }

 private:
  void redraw() {
    updFarmerNum();
    updFieldCapacity();
    updFieldCapacityCountDown();
    new_wizard_mgr.miningUI(wizardBtn);
  }

  // "Heading: " and, after it, the label for the value.
  Text& addFigure(Node& panel, const std::string& heading, Vec2 at) {
    const Text& label =
        xui.addLabel(panel, words.caption(heading), colors::titlemini, 22, at, ap::leftCenter);
    // Starts 10 behind the measured end of the heading, so a longer translation pushes the value
    // along instead of running into it.
    return xui.addLabel(panel, "", colors::title, 22, {label.boundingBox().maxX() + 10, at.y},
                        ap::leftCenter);
  }

  void addWarehouse() {
    Node& panel = xui.addSprite(root, "bigbox.png", {sys.cx, sys.height - 100}, ap::centerTop);
    const Vec2 barLeft{42, 112};
    figure_ = &addFigure(panel, words.FieldCapacity, {barLeft.x - 4, 150});
    figure_->setKey("capacity");
    countDown_ = &xui.addLabel(panel, "", colors::green, 20, {barLeft.x + kBarSize.width, 150},
                               ap::rightCenter);
    countDown_->setKey("countDown");
    glow_ = &xui.addSprite(panel, "faguang_kuangchan.png", barLeft - Vec2{20, 0}, ap::leftCenter);
    bar_ = &xui.addNode(panel, barLeft, kBarSize, ap::leftCenter);
    bar_->setKey("bar");
    xui.addButton(panel, {"shengji_kuangchang.png", "shengji_kuangchang2.png"}, {535, 130},
                  [this] { buyMiningUI(*this, root, [this] { updFieldCapacity(); }); })
        .setKey("upgrade");

    farmers_ = &addFigure(panel, words.SCVFarmer, {barLeft.x + 44, 48});
    farmers_->setKey("farmers");
    collect_ = &xui.addButton(
        panel, {"castle_btn.png", "castle_hover.png", "castle_btn_hui.png"}, {578, 48},
        [this] { oneKeyChargeMineral(); }, ap::rightCenter);
    xui.addCaption(wizardBtn.add("miningUIOneKeyChargeMineral", *collect_), words.OneKeyCharge, 22);
  }

  // Empties the row and builds it again from the model, so one method serves the first fill, a
  // press and an undo. The row node stays the same, which keeps the pointers in rows_ valid. The
  // button holds references to the row and the mine, so both must outlive it.
  void updRow(Node& row, const MineConf& mine) {
    row.removeAllChildren();
    const bool isWorking = model_.isWorking(mine);
    const float middle = kRowHeight / 2;
    xui.addSpr9(row, "row_panel.png", {row.width() - 34, kRowHeight - 6}, row.size().center());
    MyBtnClass& button = xui.addButton(row, isWorking ? kStopBtn : kStartBtn, {104, middle},
                                       [this, &row, &mine] { miningWork(row, mine); });
    xui.addCaption(wizardBtn.add("miningUI" + mine.id, button),
                   isWorking ? words.StopWork : words.Exploitation);
    if (model_.isNew(mine)) veskPublic.addRedDot(button);

    xui.addLabel(row, mine.name, colors::title, 21, {192, 77}, ap::leftCenter).fit(380);
    const auto addFact = [&](float x, const std::string& heading, std::string value, Color color) {
      xui.addLabel(row, heading, kHeading, 15, {x, 47}, ap::leftCenter).fit(120);
      xui.addLabel(row, std::move(value), color, 18, {x, 24}, ap::leftCenter).fit(120);
    };
    // Workers are all there or not at all: a mine for 5 shows 5/5 while it works and 0/5 while it
    // is idle.
    addFact(192, words.SCVFarmer, fmt::format("{}/{}", isWorking ? mine.peopNum : 0, mine.peopNum),
            colors::btn);
    addFact(326, words.Type, mine.nature, colors::btn);
    addFact(460, words.State, isWorking ? words.Working : words.Idle,
            isWorking ? colors::green : colors::lost);

    // The coloured marker is the last part of a row, so a resource without a frame can simply end
    // here.
    if (barFrameOf(mine.itemID).empty()) return;
    Sprite& marker = xui.addSprite(row, barFrameOf(mine.itemID), {row.width() - 40, middle});
    // Sized lying down, then turned by 90 degrees, so it stands 64 high and 10 wide at the right
    // edge.
    marker.setSize({64, 10});
    marker.setRotation(-90);
  }

  // The row is redrawn before the verdict is looked at, so it shows the model's state after a
  // refusal too. The farmer total, the guide and the log follow only on success. The tip is the
  // reason for a refusal in the one case and the log's text in the other.
  void miningWork(Node& row, const MineConf& mine) {
    SaveAction action(playerData);
    const Verdict result = model_.miningWork(mine);
    updRow(row, mine);
    if (!result) return veskPublic.showTips(result.tip);
    updFarmerNum();
    new_wizard_mgr.miningUI(wizardBtn);
    updateInfos(result.tip);
    if (!playerData.player.wizard.isEnd) veskPublic.showLvUpBox(result.tip);
  }

  void updFarmerNum() {
    farmers_->setText(fmt::format("{}/{}", model_.farmersInUse(), model_.farmerCapacity()));
  }

  void oneKeyChargeMineral() {
    SaveAction action(playerData);
    const MineralStock taken = model_.oneKeyChargeMineral();
    // With nothing collected there is no tip, no animation and no entry in the log.
    if (taken.total == 0) return;
    for (const auto& [id, amount] : taken.items) {
      veskPublic.showTips(words.join(tables.itemConf.at(id).name, fmt::format("+{}", amount)));
    }
    updFieldCapacityCountDown();
    // The stock is already taken, but the bar still shows the old segments. A black strip grows
    // over them from the right edge for half a second, and then updFieldCapacity draws the real
    // state. That call also removes the strip, as it is a child of bar_.
    Node& strip = xui.addLyrColor(*bar_, kBlack, {kBarSize.width, 0}, kBarSize, ap::rightBottom);
    strip.setScale({0, 1});
    strip.runAction(
        act::sequence({act::scaleTo(0.5, 1.f), act::call([this] { updFieldCapacity(); })}));
    updateInfos(taken.text);
  }

  // Gives the segment's width.
  float creMiningBar(double share, float left, std::string_view frame) {
    // A quarter share gives 420 * 0.25 = 105, with dividers at 0, 5 and so on up to 105. The
    // caller adds the width to its left edge to place the next segment.
    const auto width = static_cast<float>(kBarSize.width * share);
    xui.addSprite(*bar_, frame, {left, 0}, ap::leftBottom).setSize({width, kBarSize.height});
    for (float x = 0; x <= width; x += kDividerPitch) {
      xui.addSprite(*bar_, "jiange_kuangc.png", {left + x, 0}, ap::centerBottom);
    }
    return width;
  }

  // Redraws what depends on the stock: bar, figure, glow and collect button. It runs again after a
  // collection, an upgrade, an undo and on some countdown ticks, so each part is reset before it
  // is set.
  void updFieldCapacity() {
    const MineralStock stock = model_.stock();
    bar_->removeAllChildren();
    float left = 0;
    for (const auto& [id, amount] : stock.items) {
      // Such a resource gets no segment.
      if (barFrameOf(id).empty()) continue;
      // The cast keeps the division from being done in whole numbers, where a part of the maximum
      // would come out as 0.
      left += creMiningBar(static_cast<double>(amount) / sys.MineralNumMax, left, barFrameOf(id));
    }

    const bool isFull = model_.isFull(stock);
    figure_->setText(words.join(fmt::format("{}/{}", stock.total, sys.MineralNumMax),
                                isFull ? "(" + words.WarehouseIsFull + ")" : ""));
    // Without this, a second call on a full warehouse would start another endless fade beside the
    // first. Opacity 0 then lets the new one begin from dark.
    glow_->stopAllActions();
    glow_->setOpacity(0);
    glow_->setVisible(isFull);
    if (isFull) {
      glow_->runAction(act::repeatForever(act::sequence({act::fadeIn(1), act::fadeOut(1)})));
      new_wizard_mgr.runAct(*collect_);
    } else {
      collect_->liangguang.remove();
    }
    const bool hasAny = stock.total > 0;
    collect_->SetMyBtnEnable(hasAny);
    collect_->labName->setText(hasAny ? words.OneKeyCharge : words.WaitForCharge);
    collect_->labName->setColor(hasAny ? colors::btn : colors::lost);
  }

  // Stops the old ticking first, so that two of them never count down together. No value from the
  // model counts as 0 and leaves the label empty. Otherwise the first text appears with the first
  // tick, a second later.
  void updFieldCapacityCountDown() {
    countDown_->stopAction(kCountDownTag);
    remaining_ = model_.secondsToFull().value_or(0);
    countDown_->setText("");
    if (remaining_ == 0) return;
    countDown_->runAction(act::repeatForever(act::after(1, [this] { countSecond(); })),
                          kCountDownTag);
  }

  void countSecond() {
    // Zero is a multiple as well, so the last tick also refreshes the bar.
    if (--remaining_ % Sys::MineralTime == 0) updFieldCapacity();
    if (remaining_ == 0) countDown_->stopAction(kCountDownTag);
    // For 3725 seconds the parts are 1, 62 % 60 = 2 and 5.
    countDown_->setText(remaining_ == 0 ? ""
                                        : fmt::format("{}:{}:{}", remaining_ / 3600,
                                                      remaining_ / 60 % 60, remaining_ % 60));
  }

  MiningModel model_{playerData, sys};
  Text* figure_ = nullptr;
  Text* countDown_ = nullptr;
  Text* farmers_ = nullptr;
  Node* glow_ = nullptr;
  Node* bar_ = nullptr;
  MyBtnClass* collect_ = nullptr;
  std::vector<std::pair<Node*, const MineConf*>> rows_;
  std::int64_t remaining_ = 0;  // seconds
};

}  // namespace

Node& miningUI(const Context& context) {
  return Screen::open<MiningView>(context).root;
}

}  // namespace vesk
