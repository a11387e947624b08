#pragma once

#include <vector>

#include "vesk/roam/sortie_model.h"

namespace vesk {

struct ItemConf;

// What stepping onto a place leads to.
enum class EntryKind {
  Nothing,
  Leave,
  Conditions,
  PlaceScreen,
  Chain,
  OccupiedChain,  // also where the place is not occupied
  Ambush,
  Notice,
  WayBack,
};

struct MissingConditions {
  std::vector<const PortRecord*> places;
  std::vector<const ItemConf*> items;

  bool empty() const { return places.empty() && items.empty(); }
};

// The rules for entering one place of the open map.
class EntryModel {
 public:
  EntryModel(PlayerData& playerData, const SortieModel& sortie, const PortRecord& place)
      : port(place), playerData_(playerData), sortie_(sortie) {}

  const PortRecord& port;

  EntryKind kind(const PortState& state) const;
  bool isOccupied() const { return sortie_.isOccupied(port.id); }
  const Id& firstEvent() const { return isOccupied() ? port.occupyevent : port.nooccupyevent; }
  MissingConditions missing() const;

  // Only a jump pad shows its screen while a key is short.
  bool canPay() const;
  // Uses up the keys, from the sortie bag first, and takes the other items off the hub's list. A
  // gate takes nothing, and unlists its items once it is occupied.
  void pay() const;

 private:
  EntryKind kindByType() const;
  bool isGate() const { return port.type == PortType::TransferPoint; }
  bool usesUp(const Id& item) const;

  PlayerData& playerData_;
  const SortieModel& sortie_;
};

}  // namespace vesk
