/*
 * Gives developers a panel over the hub and a row of buttons above the screens. The panel fills
 * its edit boxes from the player data and the tables, and reads them back at two moments: the
 * close button writes the troop and item counts to the save, and the battle button builds a test
 * battle from the lower boxes without saving the upper ones. The button row changes the
 * scheduler's time scale and lists the lines collected in Sys.
 */
#include "vesk/city/debug_view.h"

#include <charconv>

#include "base/log.h"
#include "engine/edit_box.h"
#include "vesk/battle/encounter_model.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

constexpr Color kDarkGrey{30, 30, 30};
constexpr Color kBoxText{151, 151, 151};
constexpr int kTopSpeed = 6;

// The whole text has to be a number: "12" and "-5" pass, while "", "12a", " 12" and a value too
// large for the type give nothing.
template <class Number>
std::optional<Number> numberIn(const EditBox& box) {
  const std::string text = box.text();
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return {};
  return number;
}

// An unknown id gives a fixed text instead of an error, because this also runs on half-typed ids.
template <class Row>
std::string nameIn(const Table<Row>& table, const std::string& id) {
  const Row* row = table.find(id);
  return row ? row->name : "not have";
}

// The boxes belong to the node tree under root, and the entries keep plain pointers to them. The
// constructor sets these pointers before a button of the panel can be tapped.
class DebugPanel : public Screen {
 public:
  DebugPanel(const Context& context, Node& hub) : Screen(context, hub) {
    root.setKey("debugPanel");
    xui.creMaskLy(root, kDarkGrey);
    xui.addButton(
           root, {"basic_left.png"}, {sys.width, sys.height}, [this] { saveAndClose(); },
           ap::rightTop)
        .setKey("debugClose");
    veskPublic.normalBtn(root, {sys.cx, sys.height - 60}, "删除数据", [this] { deleteData(); });
    veskPublic.normalBtn(root, {sys.cx - 200, sys.height - 60}, "物品来源统计",
                         [this] { showItemSources(); });
    addEditors();
    addBattleTest();
  }

 private:
  struct Entry {
    EditBox* id = nullptr;
    EditBox* count = nullptr;
  };

  // `depth` counts down from the top edge of the screen, so a heading at depth 135 stays 135 below
  // it at any screen height.
  void addHeading(const char* text, float x, float depth, float size = 35) {
    xui.addLabel(root, text, colors::title, size, {x, sys.height - depth}, ap::leftCenter);
  }

  EditBox& addBox(const std::string& key, const std::string& text, float x, float depth,
                  Callback onChange = {}) {
    EditBox& box = xui.addEditBox(root, "0", {{100, 30}, "row_panel.png", kBoxText},
                                  {x, sys.height - depth}, std::move(onChange), ap::leftCenter);
    box.setKey(key);
    box.setText(text);
    return box;
  }

  // An id, a count, and the name that the id has in `table`.
  template <class Row>
  void addEntry(Entry& entry, const std::string& key, const Table<Row>& table, const Id& id,
                Count count, float depth) {
    Text& name = xui.addLabel(root, nameIn(table, id), colors::btn, 20, {360, sys.height - depth},
                              ap::leftCenter);
    // The callback keeps a reference to `entry` and reads the box through it at each change. So
    // `entry` has to be a member of the panel, not a local of the caller.
    entry.id = &addBox(key + "Id", id, 40, depth,
                       [&entry, &name, &table] { name.setText(nameIn(table, entry.id->text())); });
    entry.count = &addBox(key + "Count", std::to_string(count), 220, depth);
  }

  void addEditors() {
    // The first owned unit is just a starting value. Another id can be typed, owned or not, and
    // save() checks it against the table.
    const auto owned =
        std::ranges::find_if(playerData.arms, [](const auto& row) { return row.second.ishave; });
    const Id unit = owned == playerData.arms.end() ? "" : owned->first;
    addHeading("兵种id", 40, 135);
    addHeading("数量", 220, 135);
    addEntry(unit_, "unit", tables.arms, unit, playerData.troopCount(unit), 180);
    addHeading("修改物品包括钱", 40, 240);
    addEntry(item_, "item", tables.itemConf, "money", playerData.getItemNum("money"), 285);
  }

  void addBattleTest() {
    addHeading("地图id", 40, 355, 22);
    mapId_ = &addBox("mapId", "3", 40, 390);
    addHeading("怪物id", 220, 355, 22);
    // The tables need a map 3 with at least one monster, as its first one fills this box.
    monster_.id = &addBox("monsterId", tables.GetMapRes(3)->monster.begin()->id, 220, 390);
    addHeading("怪物数量", 400, 355, 22);
    monster_.count = &addBox("monsterCount", "80", 400, 390);

    // The rows start with the first units of the table, one for each entry, so the table needs at
    // least six. They lie 48 apart, from depth 458 down to 698.
    auto unit = tables.arms.begin();
    float depth = 410;
    for (Entry& member : members_) {
      depth += 48;
      addHeading("兵id", 40, depth, 22);
      member.id = &addBox("memberId", (unit++)->id, 110, depth);
      addHeading("兵数量", 300, depth, 22);
      // The last row starts at 0, and testBattle leaves such rows out: the default squad has five
      // stacks of 20.
      member.count = &addBox("memberCount", &member == &members_.back() ? "0" : "20", 400, depth);
    }
    veskPublic.normalBtn(root, {sys.cx, 60}, "战斗测试", [this] { testBattle(); });
  }

  // The two editors fail differently. A bad troop id or count is skipped without a word, while a
  // bad item id or count gives false, which keeps the panel open.
  bool save() {
    SaveAction action(playerData);
    const auto troops = numberIn<int>(*unit_.count);
    if (troops && tables.arms.contains(unit_.id->text())) {
      playerData.sqliteUpdateMapGetArms(unit_.id->text(), *troops);
    }
    const Id item = item_.id->text();
    const auto count = numberIn<int>(*item_.count);
    if (!count || !tables.itemConf.contains(item)) return false;
    // addItem takes a difference, not a new total: with 300 held, a box that says 500 adds 200,
    // and one that says 100 adds -200.
    playerData.addItem(item, *count - playerData.getItemNum(item), "GM");
    playerData.sqliteUpdatePlayer();
    updateInfos("xxxxxxxx");
    // The result of the commit decides whether the panel may close, so it is asked for here.
    return isKept(action.commit());
  }

  void saveAndClose() {
    if (save()) return root.removeFromParent();
    constexpr char kFailure[] = "debugUI save fail 数据保存错误";
    log.print("{}", kFailure);
    veskPublic.showTips(kFailure);
  }

  void testBattle() {
    // Unreadable text is looked up as map 0. A map that is not found, or one without the typed
    // monster, ends in the message box.
    const MapRecord* map = tables.GetMapRes(numberIn<int>(*mapId_).value_or(0));
    if (!map || !map->monster.contains(monster_.id->text())) {
      veskPublic.tips_box("当前地图没有这个怪物!!!");
      return;
    }
    UnitStacks members;
    // Rows with an unknown id, or with a count that is unreadable, 0 or negative, are left out.
    // The same id in two rows stays two stacks.
    for (const Entry& member : members_) {
      const int count = numberIn<int>(*member.count).value_or(0);
      if (count > 0 && tables.arms.contains(member.id->text())) {
        members.push_back({member.id->text(), count});
      }
    }
    // At least one monster fights: "0", "-5" and "abc" each give 1.
    const BattleTestData test{std::max(1, numberIn<int>(*monster_.count).value_or(1)), members};
    navigator.EnterBattle(root, {.map = *map, .monsterid = monster_.id->text(), .testData = test});
  }

  void deleteData() {
    // The cover comes just after a successful delete. Nothing here takes it away again, and its
    // text asks for a restart.
    if (!playerData.deleteSave()) return;
    // Above the visitors, who keep coming.
    Node& cover = xui.creMaskLy(ui.fg, kDarkGrey);
    xui.addLabel(cover, "删除数据后需要重启游戏", colors::title, 35, sys.center);
  }

  void showItemSources() {
    Node& page = xui.addLyr(root);
    // A tap on the mask closes the page. The mask is a child of the page, so the reference that
    // its callback holds lives as long as the mask.
    xui.creMaskLy(
        page, kDarkGrey, [&page] { page.removeFromParent(); }, true);
    Vec2 at{20, sys.height - 20};
    for (const auto& [id, row] : playerData.itemSource) {
      xui.addLabel(page, id, colors::btn, 18, at, ap::leftCenter).fit(210);
      xui.addLabel(page, std::to_string(row.num), colors::title, 18, at + Vec2{220, 0},
                   ap::leftCenter);
      // Rows go down in steps of 40, then move over to the middle of the screen. At a height of
      // 960 the first column runs from y 940 to 20, which is 24 rows.
      at = at.y <= 40 ? Vec2{sys.cx, sys.height - 20} : at - Vec2{0, 40};
    }
  }

  Entry unit_;
  Entry item_;
  Entry monster_;
  EditBox* mapId_ = nullptr;
  std::array<Entry, 6> members_;
};

MyBtnClass& addToolButton(const Context& context, Node& parent, float x, const char* text,
                          Callback onTap) {
  MyBtnClass& button = context.xui.addButton(parent, {"debug_btn.png"}, {x, context.sys.height},
                                             std::move(onTap), ap::centerTop);
  context.xui.addCaption(button, text, 18).fit(button.width() - 8);
  return button;
}

void showPrintedLines(const Context& context) {
  Xui& xui = context.xui;
  const Sys& sys = context.sys;
  Node& page = xui.creMaskLy(context.ui.Animation, kBlack);
  page.setKey("printedLines");
  ScrollView& view = xui.addScrollViewV(page, {{}, sys.size});
  view.setTouchEnabled(true);
  float y = 0;
  // Goes from the newest line to the oldest while y grows upwards, so the newest ends up at the
  // bottom. With labels 24 high, the first lies at y 20 and the second at 64.
  for (auto line = sys.err.rbegin(); line != sys.err.rend(); ++line) {
    y += 20;
    y += xui.addLabel(view.content(), *line, kWhite, 20, {0, y}, ap::leftBottom)
             .setDms(sys.width)
             .height();
  }
  // The size has to be set before the offset, whose limit depends on it.
  view.content().setSize({sys.width, y});
  view.setOffset(view.maxOffset());
  addToolButton(context, page, sys.width - 40, "close", [&page] { page.removeFromParent(); });
}

}  // namespace

void debugSpeedAndPrintBtn(const Context& context) {
  if (!context.sys.isDebug) return;
  Node& tools = context.xui.addLyr(context.ui.Animation);
  Scheduler& scheduler = context.engine.scheduler();
  MyBtnClass& speed = addToolButton(context, tools, context.sys.cx, "", [&scheduler] {
    // Steps through 1 to 6 and back: 5 % 6 + 1 is 6, and 6 % 6 + 1 is 1.
    scheduler.setTimeScale(static_cast<int>(scheduler.timeScale()) % kTopSpeed + 1);
  });
  speed.setKey("speed");
  // The number comes from the scheduler itself, not from a counter of the button. The call below
  // fills in the caption, which starts empty.
  speed.holdEndCB = [&scheduler, &speed] {
    speed.labName->setText(std::to_string(static_cast<int>(scheduler.timeScale())));
  };
  speed.holdEndCB();
  addToolButton(context, tools, context.sys.cx + 100, "err",
                [context] { showPrintedLines(context); });
  addToolButton(context, tools, context.sys.cx - 100, "lab", {});
}

// Does not look at isDebug itself; the hub does that before the call. The context is copied into
// the callback, while `hub` may be a reference, since the button is its child.
void debugUI(const Context& context, Node& hub) {
  context.xui
      .addButton(hub, {"pirate.png"}, {160, context.sys.height - 20},
                 [context, &hub] { Screen::open<DebugPanel>(context, hub); })
      .setKey("debug");
}

}  // namespace vesk
