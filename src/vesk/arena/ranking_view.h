#pragma once

#include "vesk/arena/rival_model.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {

class ArenaModel;
class PlayerInfo;

// One ranking as it came: the top five, the cool-down header, the challenge list and the own row.
class RankingView : public Screen {
 public:
  // `istiaozhan` asks for a fight rather than for a look.
  using Pick = std::function<void(const RankEntry& entry, bool istiaozhan)>;

  RankingView(const Context& context, Node& parent, ArenaModel& model, const PlayerInfo& info,
              const Ranking& ranking, Pick pick);

  // The band over the top five, which stands before any ranking does.
  static void addHeading(const Context& context, Node& parent);

  void showFightCount();
  void showCD();

 private:
  MyBtnClass& addRow(Node& parent, const RankEntry& entry, Vec2 at);
  void addChallengeRow(Node& row, const RankEntry& entry);
  MyBtnClass& addActionBtn(Node& parent, Vec2 at, const std::string& text, Callback cb);
  void addOwnRow();
  void addCountdown(Vec2 at);
  void addClearBtn(float y);
  void setChallengeBtnsEnable(bool enable);

  ArenaModel& model_;
  const PlayerInfo& info_;
  Pick pick_;
  Node& cdNode_;
  std::vector<MyBtnClass*> challengeBtns_;
  Text* zhandoucishulab_ = nullptr;
};

}  // namespace vesk
