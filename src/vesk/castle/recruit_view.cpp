/*
 * Builds the recruit dialog: a sheet of the unit's numbers on top, then a count slider, the prices
 * and the buttons. Each change of the slider's count comes back through showPrices, which asks the
 * model for that count's prices and rebuilds the line. Buying goes to the model with the slider's
 * count; success tells the caller and closes the dialog, failure leaves it open. With no free
 * room, the slider only displays the full capacity and the sole button is the exit.
 */
#include "vesk/castle/recruit_view.h"

#include <fmt/core.h>

#include "vesk/castle/castle_model.h"
#include "vesk/castle/count_slider_view.h"
#include "vesk/castle/unit_sheet_model.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

constexpr float kSheetWidth = 500;
constexpr float kLinePitch = 28;
constexpr float kCrestRoom = 150;
// The colour of descriptions is a deep blue, too dark for small text on this page.
constexpr Color kPriceColor = colors::titlemini;

class RecruitView : public Screen {
 public:
  RecruitView(const Context& context, Node& parent, CastleModel& model, const UnitType& unit,
              const ClassTalents& talents, Callback onRecruited)
      : Screen(context, parent), model_(model), unit_(unit), onRecruited_(std::move(onRecruited)) {
    Node& page = veskPublic.addDialog(root, unit.name, true);
    const float base = std::max(140.f, sys.cy - 330);  // the buttons; the rest stands above them
    const int room = model.freeRoom(unit.id);
    addSheet(page, talents, base + 235, sys.height - 185);
    xui.addLabel(page, room > 0 ? words.SelectNum : words.FullStarffed, colors::title, 22,
                 {sys.cx, base + 205});
    // Made before the slider, whose callback fills this node. The slider is silent while it is
    // built, so the line stays empty until the count first changes.
    prices_ = &xui.addNode(page, {sys.cx, base + 62});
    slider_ = &page.add<CountSlider>(xui, words, room, [this](int count) { showPrices(count); });
    slider_->setPosition({sys.cx, base + 150});

    const auto close = [this] { root.removeFromParent(); };
    if (room > 0) {
      veskPublic.normalBtn(page, {sys.cx - 110, base}, words.Buy, [this] { buy(); }).setKey("buy");
      veskPublic.normalBtn(page, {sys.cx + 110, base}, words.Cancel, close);
    } else {
      slider_->showFull(playerData.unitCapacity(unit.id));
      veskPublic.normalBtn(page, {sys.cx, base}, words.Exit, close);
    }
  }

 private:
  // Puts the node's labels side by side, and shrinks them together to the sheet's width.
  void lineUp(Node& line) {
    float x = 0;
    for (const auto& label : line.children()) {
      label->setAnchor(ap::leftCenter);
      label->setPosition({x, 0});
      x += label->width();
    }
    line.setSize({x, 0});
    // Labels 625 wide together get the scale 500 / 625 = 0.8. The scale of 1 must be set too,
    // because the price line is reused and may still be shrunk from a longer text.
    line.setScale(x > kSheetWidth ? kSheetWidth / x : 1);
  }

  // Crest, description and numbers, between the two heights. The crest shrinks, or is left
  // out, when the talents need its room.
  void addSheet(Node& page, const ClassTalents& talents, float bottom, float top) {
    Node& sheet = xui.addNode(page);
    // The sheet's origin is the top of the description and y runs downwards from there, so a
    // description 48 high leaves y at -64.
    float y = -xui.addLabel(sheet, unit_.desc, colors::titlemini, 20, {}, ap::centerTop)
                   .centered()
                   .setDms(kSheetWidth)
                   .height() -
              16;
    const std::vector<SheetLine> lines = unitSheet(tables, unit_, talents);
    const float panelHeight = kLinePitch * static_cast<float>(lines.size()) + 24;
    xui.addSpr9(sheet, "row_panel.png", {kSheetWidth + 44, panelHeight}, {0, y}, ap::centerTop);
    // y is negative here, so this adds up description, gap and panel: four lines give a panel of
    // 136, and with y = -64 a height of 200.
    const float height = panelHeight - y;
    y -= 12 + kLinePitch / 2;
    for (const SheetLine& spans : lines) {
      Node& line = xui.addNode(sheet, {-kSheetWidth / 2, y}, {}, ap::leftCenter);
      for (const auto& [text, isTalent] : spans) {
        // Spans of talents that the class lacks are empty and get no label.
        if (!text.empty()) xui.addLabel(line, text, isTalent ? colors::green : colors::btn, 19);
      }
      lineUp(line);
      y -= kLinePitch;
    }

    const float room = top - bottom;
    // For a height of 200, a room of 400 gives the full crest of 150, a room of 300 one of 100,
    // and a room of 250 none, as the 50 left are below half of kCrestRoom.
    const float crest = room - height >= kCrestRoom / 2 ? std::min(room - height, kCrestRoom) : 0;
    if (crest > 0) {
      Node& holder = xui.addNode(sheet, {0, crest / 2});
      holder.setScale(crest / kCrestRoom);
      veskPublic.addUnitCrest(holder, unit_.pic, {});
    }
    // Falls below 1 only when the crest has been left out, since a crest needs room to spare.
    const float scale = std::min(1.f, room / height);
    sheet.setScale(scale);
    // Centres crest and sheet as one block. With bottom 0, top 300, height 200 and a crest of 100,
    // the origin lands at 200: the crest reaches up to 300 and the panel down to 0.
    sheet.setPosition({sys.cx, (top + bottom + height * scale - crest) / 2});
  }

  void showPrices(int count) {
    prices_->removeAllChildren();
    for (const RecruitPrice& price : model_.recruitPrices(unit_.id, count)) {
      const std::string discount = price.discount > 0 ? fmt::format("(-{})", price.discount) : "";
      // Judged by the amount after the discount, although the label shows the full price and the
      // discount apart.
      const bool isEnough = getItemEnough(playerData, price.item, price.due());
      xui.addLabel(*prices_,
                   words.join(tables.itemConf.at(price.item).name,
                              words.join(std::to_string(price.full), discount)) +
                       "  ",  // the gap to the next price
                   isEnough ? kPriceColor : colors::notEnough, 20);
    }
    lineUp(*prices_);
  }

  void buy() {
    const SaveAction action(playerData);
    const Verdict verdict = model_.buyArms(unit_.id, slider_->count());
    veskPublic.showTips(verdict.tip);
    // Moves the slider to what can be paid for; this also reports the count and so redraws the
    // prices.
    if (!verdict) return slider_->setPxByNum(model_.affordableRecruits(unit_.id));
    onRecruited_();
    root.removeFromParent();
  }

  CastleModel& model_;
  const UnitType& unit_;
  Callback onRecruited_;
  Node* prices_ = nullptr;
  CountSlider* slider_ = nullptr;
};

}  // namespace

void productionSoldiers(const Context& context, Node& parent, CastleModel& model,
                        const UnitType& unit, const ClassTalents& talents,
                        std::function<void()> onRecruited) {
  Screen::open<RecruitView>(context, parent, model, unit, talents, std::move(onRecruited));
}

}  // namespace vesk
