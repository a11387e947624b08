/*
 * Shows the fortress: a column of links, the list of unit types, the commander's panel and the
 * squad bar. The widgets are created once and left blank, and `refresh` then fills them from the
 * player data; it runs again after each action here, after an undo and when a sub-screen asks for
 * it. Recruiting, commanders and honors open on top of or beside this screen, which stays alive
 * and gets control back through callbacks. The talent tree, the arena and the map replace it, and
 * the first two return by building a new one.
 */
#include "vesk/castle/castle_view.h"

#include <fmt/core.h>

#include <cmath>

#include "base/random.h"
#include "vesk/captain/captain_model.h"
#include "vesk/captain/commander_card_view.h"
#include "vesk/castle/castle_model.h"
#include "vesk/castle/honor_model.h"
#include "vesk/castle/recruit_view.h"
#include "vesk/castle/sub_screens_view.h"
#include "vesk/castle/unit_sheet_model.h"
#include "vesk/vesk_public/screen.h"
#include "vesk/wizard/guide_controller.h"

namespace vesk {
namespace {

constexpr float kLogHeight = 220;
constexpr float kColumnX = 80;
constexpr float kLeft = 150;  // of everything beside the column
constexpr float kPanelWidth = 472;
constexpr float kSquadBarY = 268;
constexpr int kOldGuideEnd = 10;

class CastleView : public Screen {
 public:
  CastleView(const Context& context, HonorModel& honors) : Screen(context), honors_(honors) {
    if (playerData.player.wizard.city >= kOldGuideEnd) {
      bus.fire<Vesk_Events::wizardClose>({.isEnd = true});
    }
    addFrame({.title = words.WarCastle,
              .onBack = [this] { slideTo(Side::Right, [this] { return navigator.openCity(); }); },
              .backSide = Side::Right,
              .background = Background::Castle});
    addPipes();
    addColumn();
    addUnitList();
    commanderPanel_ = &xui.addSpr9(root, "row_panel.png", {kPanelWidth, 88},
                                   {kLeft, sys.height - 104}, ap::leftTop);
    addSquadBar();
    updcityInfoView();
    // Needs the commander panel and the squad counter, which it uses through pointers, and so
    // comes after both are made. The guide follows, once the buttons it may point at have been
    // registered.
    refresh();
    wizard();
    listen<Vesk_Events::Undone>(root, [this] { refresh(); });
  }

 private:
  // References to one row's widgets, for `refresh` to update. They belong to the node tree, not to
  // this record.
  struct UnitRow {
    const UnitType& unit;
    Text& count;
    Text& state;
    MySelectBtnClass& toggle;
  };

  void addPipes() {
    sounds.play("switch");
    Sprite& pipes =
        xui.addSprite(root, "castle_pipe.png", {kColumnX - 50, kLogHeight}, ap::centerBottom);
    pipes.setSize({pipes.width(), sys.height - kLogHeight - 84});
    // The pipes start 50 to the left of the column and slide onto its centre within a second.
    pipes.runAction(act::moveBy(1, {50, 0}, ease::out(2)));
  }

  void addColumn() {
    float y = sys.height - 149;
    // Places a link and steps down by 100, so links that are not shown leave no gap: the sortie
    // button is 149 below the top when alone and 549 below it when all five are there. `id` picks
    // the two images and, behind "castle", forms the key under which the guide and `refresh` find
    // the button.
    const auto addLink = [&](const std::string& id, const std::string& text, bool hasNews,
                             Callback cb) {
      const std::string normal = "castle_" + id + "1.png";
      const std::string pressed = "castle_" + id + "2.png";
      MyBtnClass& button = xui.addButton(root, {normal, pressed}, {kColumnX, y}, std::move(cb));
      xui.addLabel(button, text, colors::btn, 18, {button.width() / 2, 20})
          .fit(button.width() - 20);
      wizardBtn.add("castle" + id, button);
      if (hasNews) veskPublic.addRedDot(button);
      y -= 100;
    };
    if (model_.isShowCommander()) {
      addLink("Commander", words.Commander, captain_.isAsACaptain(), [this] { openCommanders(); });
    }
    if (honors_.isShowHonor()) {
      addLink("Honor", words.Honor, honors_.isHaveHonorReceive(),
              [this] { openOtherUI(honorUI(*this, honors_, links())); });
    }
    if (model_.isShowtalenttrees()) {
      addLink("Talenttrees", words.talenttrees, model_.hasUnseenTalentPoints(),
              [this] { talenttreesUI(); });
      addLink("Arena", words.Arena, false, [this] { arenaUI(); });
    }
    addLink("Battling", words.Battling, !model_.hasMadeSortie(), [this] { battlingUI(); });
  }

  void addUnitList() {
    constexpr float kRowHeight = 110;
    constexpr float kLeastPeek = 40;  // of a row below the last whole one, else none shows
    const float top = sys.height - 196;
    float height = top - (kSquadBarY + 40);
    // Trims the list from below when the next row would barely show. At a screen height of 960 the
    // space is 764 - 308 = 456, which is four rows and 16, so it becomes 440; at 1000 it is 496,
    // and the 56 left over stay as a visible hint to scroll.
    if (std::fmod(height, kRowHeight) < kLeastPeek) height -= std::fmod(height, kRowHeight);
    RowList& list =
        veskPublic.addRowList(root, kRowHeight, Rect{{kLeft, top - height}, {kPanelWidth, height}});
    for (const UnitType* unit : model_.units()) addUnitRow(list.addRow(), *unit);
  }

  void addUnitRow(Node& row, const UnitType& unit) {
    // The place this row will take in `soldiers_`, read before the push_back at the end; nothing
    // may be added to the vector in between. The toggle keeps the index because a pointer into the
    // vector could be left dangling when it grows.
    const std::size_t index = soldiers_.size();
    xui.addSpr9(row, "row_panel.png", {row.width(), row.height() - 6}, row.size().center());
    MyBtnClass& recruit = xui.addButton(
        row, {"unit_btn1.png", "unit_btn2.png"}, {8, row.height() / 2},
        [this, &unit] {
          productionSoldiers(*this, root, model_, unit, xingtu_[unit.pic], [this] { refresh(); });
        },
        ap::leftCenter);
    recruit.setKey("recruit" + unit.id);
    xui.addSprite(recruit, tables.icons.at(unit.pic), {48, 45});
    if (xingtu_.contains(unit.pic)) xui.addSprite(recruit, "unit_talent.png", {72, 68});
    xui.addLabel(recruit, unit.name, colors::title, 22, {92, 61}, ap::leftCenter).fit(215);
    veskPublic.addStars(recruit, kUnitStar, unit.star, {90, 29}, ap::leftCenter).setScale(0.8f);
    Text& count = xui.addLabel(recruit, "", colors::btn, 19, {256, 29}).fit(98);

    // The middle of the strip between the recruit button's right edge and the end of the row.
    const float x = (recruit.boundingBox().maxX() + row.width()) / 2;
    MySelectBtnClass& toggle = xui.addToggle(row, "squad_off.png", "squad_on.png", {x, 64},
                                             [this, index] { selArms(index); });
    toggle.setKey("squad" + unit.id);
    Text& state = xui.addLabel(row, "", colors::btn, 16, {x, 22}).fit(90);
    soldiers_.push_back({unit, count, state, toggle});
  }

  void addSquadBar() {
    xui.addSpr9(root, "row_panel.png", {kPanelWidth - 36, 60}, {kLeft, kSquadBarY}, ap::leftCenter);
    squadCounter_ =
        &xui.addLabel(root, "", colors::title, 22, {kLeft + 20, kSquadBarY}, ap::leftCenter);
    squadCounter_->fit(170);

    Node& caption = xui.addNode(root, {sys.width - 96, kSquadBarY}, {200, 40}, ap::rightCenter);
    caption.setKey("refillCaption");
    xui.addLabel(caption, words.OneKeyBuyArms, colors::btn, 19, {134, 20}, ap::rightCenter)
        .fit(130);
    xui.addSprite(caption, "diamond_btn.png", {154, 20}).setScale(0.7f);
    xui.addLabel(caption, fmt::format("x{}", CastleModel::kRefillDiamonds), colors::title, 19,
                 {172, 20}, ap::leftCenter);
    caption.setVisible(false);
    Random& chance = engine.decorRandom();
    // In about half of the cases the first wait is 1.5 s, otherwise it lies between 0.5 and 5.5 s.
    // The caption stays hidden until the sequence shows it.
    popOutLater(caption, (chance.between(0, 1) == 0 ? 1 : chance.between(0, 5)) + 0.5);

    MyBtnClass& refill = xui.addButton(root, {"yijianbubing1.png", "yijianbubing2.png"},
                                       {sys.width - 52, kSquadBarY}, [this] {
                                         veskPublic.showTips(model_.oneKeyBuyArms().tip);
                                         refresh();
                                       });
    refill.setScale(0.6f);
    refill.setKey("refill");
  }

  void popOutLater(Node& caption, double wait) {
    // Zero width at full height, so the caption unfolds sideways.
    const Vec2 folded{0, 1};
    caption.setScale(folded);
    caption.runAction(act::sequence(
        {act::delay(wait), act::show(), act::scaleTo(0.3, 1, ease::backOut()), act::delay(3.4),
         act::scaleTo(0.3, folded), act::hide(), act::call([this, &caption] {
           // Each pass schedules the next one as its last step, with a new wait between 1 and 6 s,
           // so two sequences never run on the caption at once.
           popOutLater(caption, engine.decorRandom().between(0, 5) + 1);
         })}));
  }

  void refresh() {
    for (const UnitRow& row : soldiers_) {
      // Indexed by the value of `strengthOf`, so the colours must stay in the order of its
      // enumerators.
      constexpr Color kByStrength[] = {colors::red, colors::yellow, colors::btn};
      const int count = playerData.troopCount(row.unit.id);
      const int capacity = playerData.unitCapacity(row.unit.id);
      row.count.setText(words.join(words.Num, fmt::format("{}/{}", count, capacity), Seam::Label));
      row.count.setColor(kByStrength[static_cast<int>(strengthOf(count, capacity))]);
      const bool isInSquad = model_.isInSquad(row.unit.id);
      // Set from the model and not from the last tap, which flips a toggle back when its unit was
      // refused.
      row.toggle.SetMyBtnSelect(isInSquad);
      row.state.setText(isInSquad ? words.GoBattle : words.AwaitOrders);
    }
    squadCounter_->setText(words.join(
        words.ExpeditionTeam,
        fmt::format("{}/{}", playerData.player.hero.member.size(), playerData.squadSize()),
        Seam::Label));
    showCommander();
    settleRedDot("castleCommander", captain_.isAsACaptain());
    settleRedDot("castleHonor", honors_.isHaveHonorReceive());
  }

  // Back when it is due again, as after an undone claim.
  void settleRedDot(const std::string& key, bool isDue) {
    // The link may be absent, such as the commander's while nobody is signed; then there is no dot
    // to settle.
    if (MyBtnClass* button = wizardBtn.find(key)) veskPublic.settleRedDot(*button, isDue);
  }

  void showCommander() {
    Node& panel = *commanderPanel_;
    // The panel is rebuilt from nothing on each refresh, since the faded crest and the commander's
    // lines are different sets of children.
    panel.removeAllChildren();
    const CommanderConf* commander = playerData.appointedCommander();
    if (!commander) {
      Sprite& crest = xui.addSprite(panel, "captain_crest.png", panel.size().center());
      crest.setScale(0.55f);
      crest.setOpacity(50);
      return;
    }
    xui.addLabel(panel, words.join(words.Commander, commander->name), colors::title, 22, {20, 61},
                 ap::leftCenter)
        .fit(295);
    xui.addLabel(panel, abilityLine(words, *commander), colors::titlemini, 18, {20, 27},
                 ap::leftCenter)
        .setDms(380);
    veskPublic.addStars(panel, kCommanderStar, commander->star, {panel.width() - 18, 61},
                        ap::rightCenter);
  }

  void selArms(std::size_t index) {
    const UnitRow& row = soldiers_[index];
    // The toggle's state is passed on as the player's wish. The model may refuse it, and the
    // refresh then shows what was really stored.
    veskPublic.showTips(model_.selArms(row.unit.id, row.toggle.bIsSelect()).tip);
    refresh();
    wizard();
  }

  void wizard() { new_wizard_mgr.castle(wizardBtn); }

  void updcityInfoView() {
    // The old log goes first, otherwise two would lie on top of each other.
    cityInfo_.remove();
    cityInfo_ = addLog(kLogHeight);
  }

  FortressLinks links() {
    // The three callbacks a sub-screen gets: slide back here, update the numbers, and let the
    // guide look again. They hold `this`, so they are valid only while the fortress exists.
    return {[this](Node& subScreen) { veskPublic.slide(subScreen, root, Side::Right); },
            [this] { refresh(); }, [this] { wizard(); }};
  }

  void openOtherUI(Node& subScreen) { veskPublic.slide(root, subScreen, Side::Left, true); }

  void openCommanders() {
    FortressLinks withLog = links();
    // The sub-screen's own log has taken the lines.
    withLog.closeToCastle = [this, slideBack = withLog.closeToCastle](Node& subScreen) {
      slideBack(subScreen);
      updcityInfoView();
    };
    openOtherUI(commanderUI(*this, model_, std::move(withLog)));
  }

  Navigator::Then reopen() const {
    // Captures the navigator instead of `this`, because the fortress has been removed by the time
    // the player comes back.
    return [&navigator = navigator] { navigator.openCastle(); };
  }

  void talenttreesUI() {
    // Done on leaving, so the rebuilt fortress shows no dot unless the number of points has
    // changed meanwhile.
    model_.markTalentPointsSeen();
    root.removeFromParent();
    navigator.openTalenttrees(reopen());
  }

  void arenaUI() {
    root.removeFromParent();
    navigator.openArena(reopen());
  }

  void battlingUI() {
    const SaveAction action(playerData);
    // `beginSortie` may refill the squad and move the map number on, so it is called once per tap
    // and its result is kept.
    const std::optional<int> map = model_.beginSortie();
    if (!map) return veskPublic.showTips(words.NoSoldiers);
    // An undone start leaves no sortie in memory to open; one that waits for the file is kept.
    playerData.whenKept([this, &navigator = navigator, map = *map] {
      // The navigator and the map number are captured on their own, so opening the map needs
      // nothing from the screen just removed.
      root.removeFromParent();
      navigator.openMap(map);
    });
  }

  // Must stay above `model_`: members are initialised in the order of declaration, and the model
  // is given this reference.
  HonorModel& honors_;
  CastleModel model_{playerData, bus, honors_};
  CaptainModel captain_{playerData, bus};
  // Read once per screen. That is enough because the way back from the talent tree builds a new
  // fortress.
  TalentTable xingtu_ = initXingTu(playerData);
  std::vector<UnitRow> soldiers_;
  Node* commanderPanel_ = nullptr;
  Text* squadCounter_ = nullptr;
  Handle<> cityInfo_;
};

}  // namespace

Node& openCastle(const Context& context, HonorModel& honors) {
  return Screen::open<CastleView>(context, honors).root;
}

}  // namespace vesk
