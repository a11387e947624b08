#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

class PlayerData;
struct HonorConf;

// The honor counters, and the honors that they reach.
class HonorModel {
 public:
  enum class State { Unreached, Reached, Claimed };

  explicit HonorModel(PlayerData& playerData) : playerData_(playerData) {}

  std::function<void(const HonorConf&)> onReached;  // shows the honor notice

  // `type` is "Exp", "Mine", "War", "Sacr", "Delivery", "Commander" (which keeps its highest
  // amount), "gambling", "gamcrystalgamgas" or a random event's id.
  void addHonor(const Id& type, Count amount);

  State honor(std::string_view id) const;
  bool isHaveHonorReceive() const;  // one is reached and not claimed
  bool isShowHonor() const;
  std::vector<const HonorConf*> listed() const;
  // Condition, reward and progress.
  std::string details(std::string_view id) const;

  // Claims a reached honor; the tip then names the reward.
  Verdict receiveHonor(std::string_view id);

 private:
  Count counter(std::string_view rowId) const;
  std::string rewardText(const HonorConf& conf, std::string_view joint) const;

  PlayerData& playerData_;
};

}  // namespace vesk
