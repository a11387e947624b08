/*
 * Turns a shop event into a list of single units and sells from it by index. The marks stored with
 * the place decide what the next visit lists. buy takes the payment, hands over the item and
 * writes the marks in one action, and an index stays valid until that action is kept.
 */
#include "vesk/event/shop_model.h"

#include <algorithm>

#include "vesk/edit/tables.h"
#include "vesk/event/chain_model.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {

ShopModel::ShopModel(PlayerData& playerData, const SortieModel& sortie, const PortRecord& port,
                     const EventRecord& shop)
    : playerData_(playerData), sortie_(sortie), port_(port), shop_(shop) {
  const ItemCounts& bought = Other().bought;
  for (const auto& [id, units] : shop.item) {
    // A good with 3 units makes three entries. In an ordinary shop one sale marks the whole good,
    // so the next visit lists none of them.
    if (isUnlimited() || !bought.contains(id)) {
      offers_.insert(offers_.end(), units, &itemOfMap(playerData, id));
    }
  }
  playerData.player.blackshop = true;
  playerData.sqliteUpdatePlayer();
}

// Made in memory when the place has no row yet, which does not occupy it.
PlaceData& ShopModel::Other() {
  return playerData_.mapPort[sortie_.map().MapId][port_.id].Other;
}

Verdict ShopModel::buy(std::size_t offer) {
  const ItemConf& item = *offers_.at(offer);
  const SaveAction action(playerData_);
  // A refusal returns before any item or mark is touched.
  if (Verdict paid = buyCost(playerData_, item.consume, 1, sortie_.itemSource()); !paid)
    return paid;
  playerData_.addItemTemp(item.id, 1);
  playerData_.sqliteUpdatePlayer();

  PlaceData marks = Other();
  if (isUnlimited()) {
    ++marks.bought[item.id];
  } else {
    marks.bought[item.id] = 1;
    marks.isClose = std::ranges::all_of(
        shop_.item, [&](const auto& good) { return marks.bought.contains(good.first); });
  }
  playerData_.sqliteUpdateMapPort(sortie_.map().MapId, port_.id, std::move(marks), true);
  // An undone sale leaves the offer on sale.
  playerData_.whenKept(
      [this, offer] { offers_.erase(offers_.begin() + static_cast<std::ptrdiff_t>(offer)); });
  return {true, playerData_.tables().words.join(item.name, "+1")};
}

}  // namespace vesk
