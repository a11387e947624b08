#pragma once

#include <optional>

#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

class HonorModel;
class Random;
struct RandomEventConf;

// An event with its shares turned into amounts.
struct EventOffer {
  const RandomEventConf* conf = nullptr;
  ItemCounts cost;
  ItemCounts cost2;
  ItemCounts item;
};

// The visitors of the base: when one comes, who it is, and what a deal brings.
class RandomEventModel {
 public:
  RandomEventModel(PlayerData& playerData, HonorModel& honors, Random& random)
      : playerData_(playerData), honors_(honors), random_(random) {}

  void startTimer();
  // Whether a firing has come due; the next one is then drawn.
  bool fires();
  // One firing, with its retries.
  std::optional<EventOffer> getRandomevents();
  // For a player who is stranded on the second planet, once in a run.
  std::optional<EventOffer> takeGift();

  // Pays `price`, or stakes it. The tip is the line for the log, or why nothing happened.
  Verdict buyRandomevents(const EventOffer& offer, const ItemCounts& price);

 private:
  int drawWait();
  bool isOnOffer(const RandomEventConf& conf) const;
  EventOffer offerOf(const RandomEventConf& conf) const;

  PlayerData& playerData_;
  HonorModel& honors_;
  Random& random_;
  UnixTime due_ = 0;
  bool wasGiftOffered_ = false;
};

}  // namespace vesk
