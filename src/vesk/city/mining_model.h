#pragma once

#include <optional>

#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

struct MineConf;
struct WarehouseLevel;

// The mines, their farmers and the warehouse that they fill. It keeps no state of its own.
class MiningModel {
 public:
  enum class Currency { Money, Diamond };
  struct Price {
    Id item;
    Count amount = 0;
  };

  MiningModel(PlayerData& playerData, Sys& sys) : playerData_(playerData), sys_(sys) {}

  // The owned mines, the idle ones first.
  std::vector<const MineConf*> listed() const;
  bool isWorking(const MineConf& mine) const;
  bool isNew(const MineConf& mine) const;  // its button was never tapped
  int farmersInUse() const;
  int farmerCapacity() const;

  // Starts or stops the mine; the tip is then the line for the log. Even a refused try makes the
  // mine no longer new.
  Verdict miningWork(const MineConf& mine);

  MineralStock stock() const { return getNowMineral(playerData_, sys_); }
  bool isFull(const MineralStock& stock) const;
  // Counted from the last whole tick. 0 when the warehouse is full, none while no mine works.
  std::optional<std::int64_t> secondsToFull() const;
  // Moves the warehouse into the inventory, and gives what that was.
  MineralStock oneKeyChargeMineral();

  // Puts the capacity of the bought level in force.
  void initSYS();
  int capacityLevel() const;
  std::optional<Price> nextCapacityPrice(Currency currency) const;  // none at the top level
  Verdict buyCapacity(Currency currency);

 private:
  Verdict canSwitch(const MineConf& mine) const;

  PlayerData& playerData_;
  Sys& sys_;
};

}  // namespace vesk
