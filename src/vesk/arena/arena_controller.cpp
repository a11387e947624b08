/*
 * Runs the arena screen as a loop of messages and replies: a request goes out through `logic_`,
 * its answer comes back as an event, and the handler redraws the board or starts a fight. One
 * overlay and one timer serve all the waiting. `request_` holds the single look or challenge under
 * way, and `rival_` keeps the last rival read until the fight's end is reported.
 */
#include "vesk/arena/arena_controller.h"

#include "code/client/client.h"
#include "vesk/arena/arena_model.h"
#include "vesk/arena/boxes_view.h"
#include "vesk/arena/ranking_view.h"

namespace vesk {
namespace {

constexpr double kPatience = 10;  // seconds
constexpr int kPatienceTag = 1;

class Arena : public Screen {
 public:
  Arena(const Context& context, Client& client, Callback cb)
      : Screen(context), logic_(client.logic), info_(client.info), model_(playerData) {
    root.setKey("arena");
    const auto close = [this, cb = std::move(cb)] {
      root.removeFromParent();
      cb();
    };
    addFrame({.title = words.Arena, .onBack = close, .swipes = false});
    ui_bg_ = &xui.addLyr(root);
    RankingView::addHeading(*this, *ui_bg_);
    // Comes before the first request, so that its reply finds a handler.
    RegisterEventListen();
    requestRanking();
  }

 private:
  struct Request {
    RankEntry selInfo;
    bool istiaozhan = false;
  };

  void RegisterEventListen() {
    using enum Vesk_Events;
    listen<LS_C_GET_RANK>(root, [this](const Record& reply) { showData(readRanking(reply)); });
    listen<LS_C_SET_RANK>(root, [this](const Record& reply) { rankChanged(reply); });
    listen<LS_C_RANK_PLAYER>(root, [this](const Record& reply) { rivalArrived(reply); });
    listen<PVPBattle>(root, [this](const payload::ArenaResult& end) { fightEnded(end.isWin); });
  }

  // Blocks the screen until a reply comes, or until it is clear that none will.
  void awaitReply() {
    veskPublic.loadingShow();
    // An earlier wait's timer would otherwise cut this one short.
    root.stopAction(kPatienceTag);
    const auto giveUp = [this] {
      // Has to come first, because `stopWaiting` does nothing while a request is open. A reply
      // that still arrives later is then dropped by `rivalArrived`.
      request_.reset();
      stopWaiting();
      veskPublic.showTips(words.NetworkError);
    };
    root.runAction(act::after(kPatience, giveUp), kPatienceTag);
  }

  void stopWaiting() {
    // A ranking that arrives while a rival is still awaited redraws the board but leaves the
    // overlay and the timer alone.
    if (request_) return;
    root.stopAction(kPatienceTag);
    veskPublic.loadingHide();
  }

  void requestRanking() {
    awaitReply();
    logic_.C_LS_GET_RANK();
  }

  // Each ranking builds a whole new board in place of the old one.
  void showData(const Ranking& ranking) {
    if (board_) board_->root.removeFromParent();
    board_ = &open<RankingView>(*this, *ui_bg_, model_, info_, ranking,
                                [this](const RankEntry& entry, bool istiaozhan) {
                                  tiaozhan({entry, istiaozhan});
                                });
    stopWaiting();
  }

  void rankChanged(const Record& reply) {
    const std::int64_t oldRank = info_.get_PlayerInfo_Rank();
    // A reply without a rank leaves the old one, and the popup then counts from that number to
    // itself.
    info_.set_PlayerInfo_Rank(reply.integer("rank").value_or(oldRank));
    requestRanking();
    showRankUpBox(*this, oldRank, info_.get_PlayerInfo_Rank());
  }

  void tiaozhan(Request request) {
    if (request_) return;  // the row under a challenge button hears its tap as well
    // Stored before the message goes out, so that the reply can tell a look from a challenge.
    request_ = std::move(request);
    awaitReply();
    logic_.C_LS_RANK_PLAYER(request_->selInfo.rank);
  }

  void rivalArrived(const Record& reply) {
    // Emptied before `stopWaiting`, which would otherwise keep the overlay up.
    const auto request = std::exchange(request_, std::nullopt);
    if (!request) return;  // given up on
    stopWaiting();
    auto rival = readRival(tables, reply);
    if (!rival) return veskPublic.showTips(words.RivalUnreadable);
    rival_ = std::move(*rival);
    request->istiaozhan ? challenge() : showInfo(*this, request->selInfo, rival_);
  }

  void challenge() {
    // Asked again once the reply is in, since time has passed since the tap. The outcome of the
    // battle comes back through the PVPBattle event.
    if (model_.isCoolingDown()) return;
    if (!model_.hasSoldiers()) return veskPublic.showTips(words.NoSoldiers);
    navigator.EnterPvpBattle(root, model_.ownTeam(), rival_.team);
  }

  void fightEnded(bool isWin) {
    if (isWin) {
      // Ends through `rankChanged`, which asks for the ranking anew. For a robot no wait is begun.
      if (!rival_.isRobot) awaitReply();
      logic_.C_LS_WIN(rival_.asBeaten());
      logic_.C_LS_UPDATE_INFO(model_.ownPower(), toJson(model_.ownTeam()));
    } else {
      logic_.C_LS_FAILD();
    }
    info_.set_PlayerInfo_Zhandoucishu(info_.get_PlayerInfo_Zhandoucishu() + 1);
    // Comes before `showCD`, as the fifth fight starts the cool-down that disables the challenge
    // buttons.
    model_.countFight();
    board_->showFightCount();
    board_->showCD();
  }

  LogicMessages& logic_;
  PlayerInfo& info_;
  ArenaModel model_;
  Node* ui_bg_ = nullptr;         // under the battle
  RankingView* board_ = nullptr;  // from the first ranking on
  std::optional<Request> request_;
  Rival rival_;
};

}  // namespace

void openArena(const Context& context, Client& client, std::function<void()> cb) {
  Screen::open<Arena>(context, client, std::move(cb));
}

}  // namespace vesk
