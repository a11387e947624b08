#pragma once

#include <deque>

#include "vesk/edit/ids.h"
#include "vesk/edit/kinds.h"
#include "vesk/vesk_public/context.h"
#include "vesk/vesk_public/robot_box.h"
#include "vesk/vesk_public/row_list.h"
#include "vesk/xui/xui.h"

namespace vesk {

enum class Side { Left, Right };
enum class Background { Base, Castle, Box };
const char* backgroundFrame(Background kind);  // "bg_1.png", "bg_castle.png", "bg_box.png"
inline constexpr const char* kLoadingPicture = "loading.png";
enum class ButtonSize { Normal, Small };
enum class Hand { Tap = 1, SwipeRight, SwipeLeft };

inline constexpr ButtonFrames kNormalBtn{"basic_info.png", "basic_info_hover.png",
                                         "basic_info_disabled.png"};
inline constexpr ButtonFrames kSmallBtn{"basic_info_m.png", "basic_info_hover_m.png",
                                        "basic_info_disabled_m.png"};
inline constexpr ButtonFrames kCityBtn{"city_btn.png", "city_btn_hover.png",
                                       "city_btn_disabled.png"};
inline constexpr ButtonFrames kArmyBtn{"army_btn1.png", "army_btn2.png", "army_btn_disabled.png"};
inline constexpr ButtonFrames kCaptainBtn{"captain_btn1.png", "captain_btn2.png",
                                          "captain_btn_disabled.png"};

inline constexpr double kToastSeconds = 0.5;  // how long a toast stands still
inline constexpr std::string_view kUnitStar = "star_lv.png";
inline constexpr std::string_view kCommanderStar = "commander_lv.png";

struct TipsBox {
  Node& node;
  Node& maskly;  // without it the box stays until `node` is removed
  Sprite& bg;
  Text& lab;
};

struct DelayOptions {
  double delay = 0.5;
  int count = 1;
  Node* parent = nullptr;  // ui.Animation when there is none
  Callback endCb;
};

// The ready-made pieces that the screens share.
class VeskPublic : Context {
 public:
  explicit VeskPublic(const Context& context) : Context(context), robot(context) {}

  // Forgets what went with the old scene.
  void reset();

  // Toasts queue up, and an empty one is left out. `duration` is how long one stands still. Inside
  // a SaveAction, toasts, popups and log lines wait for its end, and go when the file refused it.
  void showTips(std::string text, double duration = kToastSeconds);
  // A toast above every screen, also a map's story or the crawl, for what the player must see
  // whatever opens meanwhile, such as why the save could not be written.
  void showWarning(std::string text, double duration);
  // Blocks all input until it is hidden.
  void loadingShow(std::string text = "loading...");
  void loadingHide() { loadingMaskly_.remove(); }
  bool isLoadingShown() const { return bool(loadingMaskly_); }

  // The message log at the bottom of a screen. The newest one takes the lines of `UpdateInfos`.
  Node& cityInfoView(Node& parent, Size size = {611, 200});
  // Lines are neither shown nor kept until the next log is built.
  void muteCityInfo();

  // The bar with the title, and the back button, which acts once.
  MyBtnClass& topBgBtn(Node& parent, Side side, Callback cb, std::string title);
  std::pair<MyBtnClass&, MyBtnClass&> topBgBtnCity(Node& parent, Callback left, Callback right);
  Sprite& creBg(Node& parent, Background kind, bool showShare = false);
  MyBtnClass& normalBtn(Node& parent, Vec2 at, std::string text, Callback cb = {},
                        ButtonSize size = ButtonSize::Normal);
  // Explains something at the bottom of the screen, until the next touch.
  TipsBox tips_box(std::string text);
  // A small round button that opens a tips box.
  MyBtnClass& infoBtn(Node& parent, Vec2 at, std::function<std::string()> text);
  Node& blink_port(Node& parent, Vec2 at);
  // A red dot as the button's `starNode`; without a point, on its top left corner.
  Node& addRedDot(MyBtnClass& button, std::optional<Vec2> at = {});
  // A row's red dot after an undo: back when it is due again, out when it is not.
  void settleRedDot(MyBtnClass& button, bool isDue);
  // A grade, as a row of stars.
  Node& addStars(Node& parent, std::string_view frame, int count, Vec2 at, Vec2 a = ap::center);
  // A class icon, large and framed, for the head of a dialog.
  void addUnitCrest(Node& parent, ArmsClass armsClass, Vec2 at);
  Node& cre_hand(Node& parent, Vec2 at, Hand gesture = Hand::Tap);
  // Calls `cb` after each delay, then `endCb`. Removing the node cancels what is left.
  Handle<> delayTimeCB(Callback cb, DelayOptions options = {});
  // The loading picture with a tip.
  Node& addLoadingPicture(Node& parent);

  // A full-screen modal page on the box background; `removeFromParent` closes it.
  Node& addDialog(Node& parent, std::string title, bool showShare = false);
  MyBtnClass& addCancel(Node& dialog, Vec2 at);

  // Without an area, between the top bar and the message log.
  RowList& addRowList(Node& parent, float rowHeight, std::optional<Rect> area = {});
  // A row with a named button, a cost line, a complete mark and an info button.
  ListRow& addListRow(RowList& list, const ButtonFrames& frames, std::string name,
                      std::function<void(ListRow&)> onTap, std::function<std::string()> info);
  // "Crystal X5", short when the inventory holds less.
  Cost costOf(const Id& item, Count amount) const;
  // With `partsBelow`, each item that is no ordinary loot stands on a line of its own.
  std::vector<Cost> costsOf(const ItemCounts& items, bool partsBelow = false) const;

  // Both screens move for half a second while input is blocked; then `from` is removed, unless it
  // is kept for the way back.
  void slide(Node& from, const Handle<>& to, Side comesFrom, bool keepFrom = false);

  // The popup that snaps open, and shut again.
  void showLvUpBox(std::string text);
  void showLvUpBox(const std::string& name, int level, std::string desc);
  void showHonorBox(std::string name);
  Node& snapBox();  // an empty one, 290 by 200
  // Centred `rise` above the middle of such a box.
  Text& addBoxText(Node& box, std::string text, float size, float rise);

  // The robot speaks over a darkened screen until a tap.
  void showRobot(std::string text);
  // The chapter intro. Nothing happens for a number that names no map.
  void mapAction(int mapId, Callback cb);
  // An opaque page, by default on ui.wizard. A touch speeds the game up for a while, or until it is
  // removed.
  Node& addStoryPage(Node* parent = nullptr);
  // A paragraph of such a page, hanging from `top`, for playLabel.
  Text& addStoryText(Node& parent, std::string text, float top);

  // The back key leads out of the game: through `channelExit`, or when pressed twice.
  void KeypadMainLayer(Node& scene);
  Callback channelExit;

  RobotBox robot;

 private:
  struct Toast {
    std::string text;
    double duration = 0;
    bool isAboveAll = false;  // on the back key's layer, over every shared layer
  };

  void queueToast(Toast toast);
  void startNextToast();
  void addTextPlate(Node& parent, std::string text, float wrapWidth);
  MyBtnClass& cornerBtn(Node& parent, Side side, Callback cb);

  std::deque<Toast> tipsTb_;
  bool tipsIsRun_ = false;
  Handle<> loadingMaskly_;
  Handle<> keyLayer_;
  std::deque<std::string> city_info_str_;
  std::optional<double> exitWindowEnd_;  // game time, while one press is pending
};

}  // namespace vesk
