#pragma once

#include <vector>

#include "vesk/castle/castle_model.h"
#include "vesk/roam/sortie_model.h"

namespace vesk {

class Random;
struct ItemConf;

struct Loot {
  const ItemConf* item = nullptr;
  Count amount = 0;
  Count bonus = 0;  // the commander's
};

struct Victory {
  std::vector<Loot> loot;  // what a defeat would take comes first
  UnitStacks losses;
};

// What a chain gives and takes. Each command is one transaction.
class OutcomeModel {
 public:
  static constexpr Count kTimeDoorDiamonds = 20;

  OutcomeModel(PlayerData& playerData, Vesk_EventMgr& bus, SortieModel& sortie, HonorModel& honors)
      : playerData_(playerData),
        sortie_(sortie),
        honors_(honors),
        castle_(playerData, bus, honors) {}

  // These put the items into the sortie bag.
  std::vector<Loot> collect(const ItemCounts& items, const IdMap<double>& bonusShares = {});
  // Makes the counter of losses known, which the chain fills once its losses stay.
  Victory win(const ItemCounts& reward, UnitStacks losses);
  // A mine and a supply station then stay closed for this sortie.
  std::vector<Loot> workMine(const PortRecord& mine, const ItemCounts& yield);
  // Gives the soldiers that each stack gained.
  UnitStacks resupply(const PortRecord& station, Random& random);
  void refillSquad();

  // What leaving after a defeat gives up.
  std::vector<Loot> lootAtStake() const;
  bool needsMiningHint() const;
  bool canPayTimeDoor() const;
  Verdict enterTimeDoor();

 private:
  PlayerData& playerData_;
  SortieModel& sortie_;
  HonorModel& honors_;
  CastleModel castle_;
};

}  // namespace vesk
