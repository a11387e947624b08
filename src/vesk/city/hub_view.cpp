/*
 * Builds the hub screen and leads from it to the others. The constructor lays out the console and
 * the top bar as HubModel decides, and hands the buttons to the guide. City supplies the visitors'
 * timer, the settings and sharing. The ways out to the fortress, the mines and the sections meet
 * in closeCity, which stops the visitors and then opens the next screen.
 */
#include "vesk/city/hub_view.h"

#include "vesk/city/city_controller.h"
#include "vesk/city/debug_view.h"
#include "vesk/city/hub_model.h"
#include "vesk/city/mining_view.h"
#include "vesk/city/scanner_view.h"
#include "vesk/city/settings_view.h"
#include "vesk/vesk_public/screen.h"
#include "vesk/wizard/guide_controller.h"

namespace vesk {
namespace {

constexpr float kTopBarHeight = 90;
constexpr float kConsoleDepth = 820;  // from the top edge to the message log
constexpr float kLeastLogHeight = 140;
constexpr float kPanelX = 418;
constexpr Size kListSize{310, 340};
constexpr float kListPitch = 30;
// Names end here and amounts begin just to the right, so the colons of the rows line up.
constexpr float kColonX = 200;
constexpr Vec2 kCornerDot{20, 30};

class HubView : public Screen {
 public:
  HubView(const Context& context, City& city) : Screen(context), city_(city) {
    root.setKey("hub");
    root.setClipsToBounds(true);  // the pipes come from beyond the edges, also during a slide
    sys.isInCity = true;
    sounds.playMusic("city_bg");
    // News may mean that amounts have changed, so the list is built anew, but not once the screen
    // is closing.
    listen<Vesk_Events::UpdateInfos>(root, [this] {
      if (!isClose) updItemList();
    });
    // Kept so that closeCity can stop the visitors before the screen itself is gone.
    eventTimer_ = city.randomTime(root);

    xui.addSwipeMask(
        root, [this] { openmining(); }, [this] { opencastle(); });
    veskPublic.creBg(root, Background::Base);
    addConsole();
    addTopBar();
    veskPublic.cityInfoView(root, {611, sys.height - kConsoleDepth});
    if (sys.isDebug) debugUI(*this, root);

    // Comes after the console and the top bar, which put their buttons into wizardBtn.
    new_wizard_mgr.city(wizardBtn);
    // Asking already marks the dialogue as shown, so the answer has to be used here.
    if (std::string welcome = model_.takeNewMapDialogue(); !welcome.empty()) {
      veskPublic.showRobot(std::move(welcome));
    }
  }

 private:
  // All between the top bar and the log. Its y counts from the screen's top edge, so is negative.
  void addConsole() {
    // The console shrinks on low screens but never grows. At a height of 960 the room is 730, just
    // what it needs, so the scale is 1; at 850 the room is 620 and the scale about 0.85.
    const float room = sys.height - kTopBarHeight - kLeastLogHeight;
    const float scale = std::min(1.f, room / (kConsoleDepth - kTopBarHeight));
    // The shift keeps the lower edge of the top bar in place under the scale: y -90 in the console
    // lands 90 below the screen's top at any scale. When shrunk, its lower end at -820 lands 140
    // above the bottom, where the log begins.
    Node& console = xui.addNode(root, {sys.cx, sys.height - kTopBarHeight * (1 - scale)},
                                {sys.width, 0}, ap::centerBottom);
    console.setScale(scale);

    create_center_act(*this, console, {sys.cx, -680});
    xui.addButton(console, {"setting.png", "setting_hover.png"}, {sys.cx - 270, -788},
                  [this] { settingUI(*this, city_); })
        .setKey("settings");
    xui.addButton(console, {"share.png", "share_hover.png"}, {sys.cx + 270, -788},
                  [this] { city_.share(); })
        .setKey("share");
    addPanelPipes(console);
    addResourcePanel(console);
    int place = 0;
    // `place` counts the sections shown, so a hidden one leaves no gap.
    for (const Section section : model_.sections()) addSectionButton(console, section, ++place);
  }

  // It moves in to `at` from `offset` aside.
  Sprite& addPipe(Node& console, const char* frame, Vec2 at, Vec2 anchor, float offset) {
    Sprite& pipe = xui.addSprite(console, frame, at + Vec2{offset, 0}, anchor);
    pipe.runAction(act::moveTo(1, at));
    return pipe;
  }

  void addPanelPipes(Node& console) {
    // The pipes mirror each other around the panel's middle at -328: -226 and -430 lie 102 away,
    // -160 and -496 lie 168 away.
    const auto add = [&](const char* frame, float y) -> Sprite& {
      return addPipe(console, frame, {kPanelX + 168, y}, ap::leftCenter, 50);
    };
    add("tube_3.png", -328);
    add("tube_5.png", -226);
    add("tube_6.png", -160);
    add("tube_5.png", -430).setFlippedY(true);
    add("tube_6.png", -496);
    sounds.play("switch");
  }

  void addResourcePanel(Node& console) {
    Sprite& panel = xui.addSprite(console, "city_total_info.png", {kPanelX, -328});
    const float middle = panel.width() / 2;
    xui.addLabel(panel, words.Resources, colors::title, 33, {middle, panel.height() - 44});
    // Has to be set before updItemList, which fills it.
    itemSV_ = &xui.addScrollViewV(panel, {{middle - kListSize.width / 2, 34}, kListSize});
    itemSV_->setKey("resources");
    updItemList();
  }

  void updItemList() {
    const std::vector<Id> ids = model_.listedItems();
    Node& list = itemSV_->content();
    list.removeAllChildren();
    // The gap above the first row keeps the row below the last whole one out of sight.
    constexpr float kGap = 5;
    // Never lower than the view, so that a short list still starts at its top: 10 rows need 305
    // and get 340, while 12 rows get 365.
    list.setSize({kListSize.width, std::max(kListSize.height, kListPitch * ids.size() + kGap)});
    // Starts half a row above the first row's top edge, since the loop subtracts the pitch before
    // use. With 12 rows the middles run from 345 down to 15.
    float y = list.height() - kGap + kListPitch / 2;
    for (const Id& id : ids) {
      Node& row = xui.addSprite(list, "city_item_row.png", {0, y -= kListPitch}, ap::leftCenter);
      const float middle = row.height() / 2;
      const Text& name = xui.addLabel(row, words.caption(tables.itemConf.at(id).name), colors::btn,
                                      18, {kColonX, middle}, ap::rightCenter)
                             .fit(kColonX - 8);
      xui.addLabel(row, std::to_string(playerData.getItemNum(id)), colors::btn, 18,
                   {kColonX + 12, middle}, ap::leftCenter)
          .fit(kListSize.width - kColonX - 16);
      if (id != "diamond") continue;
      // Placed from the name's box after the fit, so the icon stays next to a name that was
      // shrunk.
      xui.addSprite(row, "diamond_btn.png", {name.boundingBox().minX() - 20, middle})
          .setScale(0.6f);
    }
    itemSV_->scrollToTop();
  }

  void addSectionButton(Node& console, Section section, int place) {
    const Vec2 at{sys.cx - 200, -130 - 95 * (place - 1)};
    // Lower pipes start further out, 50 for the first place and 130 for the fifth. Each takes the
    // same second, so they move at different speeds.
    addPipe(console, "tube_4.png", {at.x - 80, at.y}, ap::rightCenter, -30 - 20.f * place);
    MyBtnClass& button =
        xui.addButton(console, kCityBtn, at, [this, section] { openOtherUI(section); });
    // Right of the middle and narrower, so that it stays clear of the dot.
    xui.addCaption(button, tables.cityConf.at(idOf(section)).name, 25)
        .fit(124)
        .setPositionX(button.width() / 2 + 8);
    // The key under which the guide finds the button, from "city1" to "city5".
    wizardBtn.add("city" + idOf(section), button);
    if (model_.isShowBlink_Port(section)) {
      veskPublic.addRedDot(button, button.size().center() + Vec2{-75, 15});
    }
  }

  void addTopBar() {
    const auto [fortress, mining] = veskPublic.topBgBtnCity(
        root, [this] { opencastle(); }, [this] { openmining(); });
    wizardBtn.add("cityleftBtn", fortress);
    wizardBtn.add("cityrightBtn", mining);
    if (model_.hasFortressDot()) veskPublic.blink_port(fortress, kCornerDot);
    if (model_.hasMiningDot()) veskPublic.addRedDot(mining, kCornerDot);
  }

  // `open` builds the next screen and runs last, when the hub no longer counts as shown and its
  // timer is gone. The lambda holds `open` by reference, often to a temporary, so slideTo has to
  // run it before it returns.
  void closeCity(Side comesFrom, const std::function<Handle<>()>& open) {
    slideTo(comesFrom, [&] {
      sys.isInCity = false;
      eventTimer_.remove();
      return open();
    });
  }

  void opencastle() {
    closeCity(Side::Left, [this] { return navigator.openCastle(); });
  }

  void openmining() {
    closeCity(Side::Right, [this] { return Handle(miningUI(*this)); });
  }

  void openOtherUI(Section section) {
    closeCity(Side::Right, [this, section] {
      switch (section) {
        case Section::Basic:
          return navigator.openBasic();
        case Section::Blackshop:
          return navigator.openBlackshop();
        case Section::Technology:
          return navigator.openTechnology();
        case Section::Army:
          return navigator.openArmy();
        case Section::Captain:
          break;
      }
      return navigator.openCaptain();
    });
  }

  City& city_;
  // Built from members of the base class, which are ready first, so the constructor's body can use
  // it.
  HubModel model_{playerData, sys, bus};
  Handle<> eventTimer_;
  ScrollView* itemSV_ = nullptr;
};

}  // namespace

Node& openHub(const Context& context, City& city) {
  return Screen::open<HubView>(context, city).root;
}

}  // namespace vesk
