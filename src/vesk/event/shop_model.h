#pragma once

#include <vector>

#include "vesk/roam/sortie_model.h"
#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

struct ItemConf;

// One visit to a shop on the map. An ordinary shop never offers again what it has sold once, and
// closes when that is everything; an unlimited one restocks for each visit.
class ShopModel {
 public:
  // The visit also opens the black market for good.
  ShopModel(PlayerData& playerData, const SortieModel& sortie, const PortRecord& port,
            const EventRecord& shop);

  // One entry for each unit on sale.
  const std::vector<const ItemConf*>& offers() const { return offers_; }
  // The tip names what was bought, or what is short. The offer leaves the list once the sale is
  // stored, at the end of the outermost action.
  Verdict buy(std::size_t offer);

 private:
  PlaceData& Other();
  bool isUnlimited() const { return shop_.type == EventType::ForeverShopplace; }

  PlayerData& playerData_;
  const SortieModel& sortie_;
  const PortRecord& port_;
  const EventRecord& shop_;
  std::vector<const ItemConf*> offers_;
};

}  // namespace vesk
