/*
 * Draws one ranking as a board: the top ranks in fixed rows, a scrolling list of rivals to
 * challenge, the player's own row at the bottom, and between them a header for the fights left or
 * the cool-down. Taps leave through `pick_`, and the board itself sends nothing. `showCD` alone
 * switches the header and the challenge buttons between the two states, reading the model each
 * time, so it is called again after whatever may change the cool-down.
 */
#include "vesk/arena/ranking_view.h"

#include <fmt/core.h>

#include "code/clientData/player_info.h"
#include "vesk/arena/arena_model.h"

namespace vesk {
namespace {

constexpr Color kRankColor{242, 203, 6};
constexpr Color kRivalColor{100, 255, 255};
constexpr Color kOwnRankColor{255, 0, 18};
constexpr Color kOwnColor{4, 73, 245};

constexpr float kRowPitch = 70;
constexpr float kFirstRowDepth = 165;  // below the top edge
// This is where a row after the last top rank would lie, so the header moves along when
// `kTopRanks` or the pitch changes.
constexpr float kHeaderDepth = kFirstRowDepth + kTopRanks * kRowPitch;
constexpr float kOwnRowHeight = 77;

// From the middle of the screen.
constexpr float kRankTitleX = -290;
constexpr float kRankX = -278;
constexpr float kNameX = -200;
constexpr float kPowerX = 60;
constexpr float kButtonX = 231.5;

// `middle` is in the parent's coordinates and stands for the middle of the screen, which the
// column offsets are measured from.
void addColumnTitles(const Context& context, Node& parent, Vec2 middle) {
  const auto add = [&](const std::string& title, float x) {
    context.xui.addLabel(parent, title, colors::title, 18, middle + Vec2{x, 0}, ap::leftCenter);
  };
  add(context.words.Rank, kRankTitleX);
  add(context.words.NickName, kNameX);
  add(context.words.BattlePower, kPowerX);
}

void addNameAndPower(Xui& xui, Node& parent, Vec2 middle, const RankEntry& entry, Color color) {
  // The name may take the gap up to the power column less 16: 60 + 200 - 16 = 244.
  xui.addLabel(parent, entry.nickname, color, 22, middle + Vec2{kNameX, 0}, ap::leftCenter)
      .fit(kPowerX - kNameX - 16, 48);
  xui.addLabel(parent, std::to_string(entry.zhanli), color, 20, middle + Vec2{kPowerX, 0},
               ap::leftCenter)
      .fit(104);
}

}  // namespace

RankingView::RankingView(const Context& context, Node& parent, ArenaModel& model,
                         const PlayerInfo& info, const Ranking& ranking, Pick pick)
    : Screen(context, parent),
      model_(model),
      info_(info),
      pick_(std::move(pick)),
      cdNode_(xui.addNode(root, {sys.cx, sys.height - kHeaderDepth})) {
  cdNode_.setKey("cdNode");
  for (const RankEntry& entry : ranking) {
    // Relies on the ranking being sorted by rank, as the first entry beyond the top ends the loop.
    if (entry.rank > kTopRanks) break;
    // Placed by rank and not by position in the list, so a missing rank leaves its row empty. Rank
    // 3 lies 165 + 2 * 70 = 305 below the top edge.
    const float depth = kFirstRowDepth + kRowPitch * static_cast<float>(entry.rank - 1);
    MyBtnClass& row = addRow(root, entry, {sys.cx, sys.height - depth});
    row.setKey(fmt::format("top{}", entry.rank));
    xui.addSprite(row, fmt::format("shuzi{}.png", entry.rank), {30, row.height() / 2});
  }

  // The list fills the space from 40 below the header's origin down to the top of the player's own
  // row.
  const Size listSize{sys.width, sys.height - kHeaderDepth - 40 - kOwnRowHeight};
  RowList& list = veskPublic.addRowList(root, kRowPitch, Rect{{0, kOwnRowHeight}, listSize});
  for (const RankEntry& entry : challengeList(ranking, info.get_PlayerInfo_Rank())) {
    addChallengeRow(list.addRow(), entry);
  }
  addOwnRow();
  // Comes after the list is filled, because it also sets the state of the buttons collected there.
  showCD();
  // The cool-down is part of the player's record, so an undo can start or end it.
  listen<Vesk_Events::Undone>(root, [this] { showCD(); });
}

void RankingView::addHeading(const Context& context, Node& parent) {
  const Sys& sys = context.sys;
  context.xui.addSprite(parent, "duizhanpaihang_qianmianbiaoti.png", {sys.cx, sys.height - 110});
  addColumnTitles(context, parent, {sys.cx, sys.height - 120});
}

MyBtnClass& RankingView::addRow(Node& parent, const RankEntry& entry, Vec2 at) {
  // The entry is captured by value, since the ranking passed to the constructor needn't outlive
  // it, while the row can be tapped much later.
  MyBtnClass& row = xui.addButton(parent, {"zhandou_dantiaobeijing.png"}, at,
                                  [this, entry] { pick_(entry, false); });
  addNameAndPower(xui, row, row.size().center(), entry, kRivalColor);
  return row;
}

void RankingView::addChallengeRow(Node& row, const RankEntry& entry) {
  const Vec2 middle{sys.cx, kRowPitch - 30};
  addRow(row, entry, middle).setKey(fmt::format("rival{}", entry.rank));
  xui.addLabel(row, std::to_string(entry.rank), kRankColor, 22, middle + Vec2{kRankX, 0}).fit(46);
  // The row beneath reports a look (false) and this button a challenge (true).
  MyBtnClass& button = addActionBtn(row, middle + Vec2{kButtonX, 0}, words.Challenge,
                                    [this, entry] { pick_(entry, true); });
  button.setKey(fmt::format("challenge{}", entry.rank));
  // Kept so that the cool-down can switch them. The rows aren't rebuilt during the life of a
  // board, so the pointers stay good.
  challengeBtns_.push_back(&button);
}

MyBtnClass& RankingView::addActionBtn(Node& parent, Vec2 at, const std::string& text, Callback cb) {
  MyBtnClass& button = xui.addButton(
      parent, {"tiaozhan_annniu1.png", "tiaozhan_annniu2.png", "tiaozhan_annniu1hui.png"}, at,
      std::move(cb));
  xui.addCaption(button, text, 20, kRankColor);
  return button;
}

void RankingView::addOwnRow() {
  Node& row = xui.addSprite(root, "tiaozhan-zijixinxibg.png", {sys.cx, kOwnRowHeight / 2});
  row.setKey("ownRow");
  const Vec2 middle{row.width() / 2, 35};
  // Put together from local data and not from the ranking, so the power shown is that of the
  // present squad.
  const RankEntry own{info_.get_PlayerInfo_Rank(), info_.get_PlayerInfo_NickName(),
                      model_.ownPower()};
  xui.addLabel(row, std::to_string(own.rank), kOwnRankColor, 26, middle + Vec2{-280, 0}).fit(54);
  addNameAndPower(xui, row, middle, own, kOwnColor);
  // Made empty and filled by `showFightCount`, which also refreshes it after a fight.
  zhandoucishulab_ =
      &xui.addLabel(row, "", colors::green, 20, middle + Vec2{180, 0}, ap::leftCenter).fit(124);
  showFightCount();
}

void RankingView::showFightCount() {
  zhandoucishulab_->setText(
      fmt::format("{}：{}", words.AlreadyChallenge, info_.get_PlayerInfo_Zhandoucishu()));
}

void RankingView::showCD() {
  constexpr float kLineY = 13;
  const bool isCooling = model_.isCoolingDown();
  // The header is rebuilt from nothing, so the countdown and the clear button can't linger once
  // the cool-down is over.
  cdNode_.removeAllChildren();
  xui.addSprite(cdNode_, isCooling ? "jishi_bg2.png" : "duizhanpaihang_biaoti.png");
  addColumnTitles(*this, cdNode_, {0, -25});
  setChallengeBtnsEnable(!isCooling);

  const Text& caption =
      xui.addLabel(cdNode_, (isCooling ? words.ChallengeTime : words.ToDayChallenge) + "：",
                   colors::btn, 22, {kRankTitleX, kLineY}, ap::leftCenter);
  // The captions differ in length, so the value starts at the measured end of the one shown.
  const Vec2 beside{caption.boundingBox().maxX(), kLineY};
  if (isCooling) {
    addCountdown(beside);
    addClearBtn(kLineY);
  } else {
    xui.addLabel(cdNode_, fmt::format("{}/{}", model_.fightsLeft(), ArenaModel::maxTimes),
                 kRankColor, 24, beside, ap::leftCenter);
  }
}

void RankingView::addCountdown(Vec2 at) {
  Text& label = xui.addLabel(cdNode_, "", kRankColor, 24, at, ap::leftCenter);
  label.setKey("countdown");
  // Shared, so that the count carries over from one run of the action to the next, even if the
  // callback is copied. Each run lowers it by at least 1, also when the clock is set back: 100
  // with 150 left by the clock gives 99. The label stays empty for the first second.
  const auto left = std::make_shared<UnixTime>(model_.cooldownLeft());
  label.runAction(act::repeatForever(act::after(1, [this, &label, left] {
    // The wall clock is ahead when the machine has slept.
    *left = std::min(*left - 1, model_.cooldownLeft());
    // Zero is still shown, and the switch comes one run later. It returns at once because `showCD`
    // removes this label. If the model still reports a cool-down, a new countdown starts from its
    // value.
    if (*left < 0) return showCD();
    // The parts aren't padded: 3725 seconds read 1:2:5.
    label.setText(fmt::format("{}:{}:{}", *left / 3600, *left / 60 % 60, *left % 60));
  })));
}

void RankingView::addClearBtn(float y) {
  addActionBtn(cdNode_, {kButtonX, y}, words.ImmOpen, [this] {
    SaveAction action(playerData);
    const Verdict verdict = model_.clearCooldown();
    veskPublic.showTips(verdict.tip);
    // Stands last, because it removes the very button whose tap is being handled. When the price
    // can't be paid, the tip shows and the header stays.
    if (verdict) showCD();
  }).setKey("clearCD");
  xui.addSprite(cdNode_, "diamond_btn.png", {112, y}).setScale(0.8f);
  xui.addLabel(cdNode_, fmt::format("x{}", ArenaModel::kClearPrice), colors::btn, 22, {134, y},
               ap::leftCenter);
}

void RankingView::setChallengeBtnsEnable(bool enable) {
  // Only the challenge buttons are switched; the rows can still be tapped for a look at a rival
  // during the cool-down.
  for (MyBtnClass* button : challengeBtns_) {
    button->SetMyBtnEnable(enable);
    button->labName->setColor(enable ? kRankColor : colors::gray);
  }
}

}  // namespace vesk
