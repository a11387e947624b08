#pragma once

#include "base/clock.h"
#include "vesk/battle/sides_model.h"
#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

// The player's side of the arena: the army, and the limit of five fights between two cool-downs.
class ArenaModel {
 public:
  static constexpr int cd = 7200;  // seconds
  static constexpr int maxTimes = 5;
  static constexpr Count kClearPrice = 5;  // diamonds

  // Brings the squad's counts up to the stored ones.
  explicit ArenaModel(PlayerData& playerData);

  ArenaTeam ownTeam() const;
  std::int64_t ownPower() const;
  bool hasSoldiers() const;

  int fightsLeft() const;
  UnixTime cooldownLeft() const;  // 0 or less when none is running
  bool isCoolingDown() const { return cooldownLeft() > 0; }
  // Won or lost. The fifth begins the cool-down.
  void countFight();
  // The tip tells what was paid, or what is short. One that has run out costs nothing.
  Verdict clearCooldown();

 private:
  PlayerData& playerData_;
};

}  // namespace vesk
