/*
 * Decides what a step onto a place leads to, what the place still demands, and what it takes. The
 * kind is found by elimination: spent or hidden places first, then unmet conditions, then
 * occupation, and the type of place last. Asking changes nothing; only pay() writes to the player
 * data, and it does not check amounts itself, so canPay() has to be asked before it.
 */
#include "vesk/port/entry_model.h"

#include <algorithm>

#include "vesk/edit/tables.h"
#include "vesk/event/chain_model.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {

EntryKind EntryModel::kind(const PortState& state) const {
  const bool occupied = state.isOccupation;
  // "0" stands for no event. As nooccupyevent it shuts the place in either state, as occupyevent
  // only once the place is occupied.
  if (port.nooccupyevent == "0" || (occupied && port.occupyevent == "0")) return EntryKind::Nothing;
  if (state.CanNotEnter || !state.isDrawn()) return EntryKind::Nothing;

  const bool isPad = port.type == PortType::deliverytoport;
  // Has to come before the conditions are checked, or a pad with something missing would show the
  // list instead of its screen.
  if (isPad && !occupied) return EntryKind::PlaceScreen;
  if (!missing().empty()) return EntryKind::Conditions;
  // With the same event for both states there is no separate chain, and the type decides as if the
  // place were not occupied.
  const bool hasOwnChain = port.occupyevent != port.nooccupyevent && port.type != PortType::WOW;
  return occupied && (isPad || hasOwnChain) ? EntryKind::OccupiedChain : kindByType();
}

EntryKind EntryModel::kindByType() const {
  switch (port.type) {
    case PortType::Scenery:
    case PortType::Obstacle:
      return EntryKind::Nothing;
    case PortType::Start:
      return EntryKind::Leave;
    case PortType::TransferStation:
      return EntryKind::OccupiedChain;
    case PortType::ToTransfer:
      return EntryKind::WayBack;
    case PortType::WOW:
      return EntryKind::Ambush;
    case PortType::tipsplace:
      return EntryKind::Notice;
    case PortType::ToEventplace:
      return EntryKind::Chain;
    default:
      return EntryKind::PlaceScreen;
  }
}

MissingConditions EntryModel::missing() const {
  MissingConditions missing;
  for (const Id& code : port.portConditions) {
    if (!sortie_.isOccupied(code)) missing.places.push_back(&sortie_.map().port.at(code));
  }
  // A gate reports only places, so a shortage of items never keeps it from opening.
  if (isGate()) return missing;
  for (const auto& [id, amount] : port.itemConditions) {
    const ItemConf& item = itemOfMap(playerData_, id);
    if (sortie_.held(id) < amount) missing.items.push_back(&item);
  }
  return missing;
}

bool EntryModel::usesUp(const Id& item) const {
  return !isGate() && itemOfMap(playerData_, item, "this item is not in itemConf,").isKey;
}

bool EntryModel::canPay() const {
  // Items that are not used up are ignored here, since pay() does not reduce them.
  return std::ranges::none_of(port.itemConditions, [this](const auto& need) {
    return usesUp(need.first) && sortie_.held(need.first) < need.second;
  });
}

void EntryModel::pay() const {
  if (isGate() && !isOccupied()) return;
  const SaveAction action(playerData_);
  for (const auto& [id, amount] : port.itemConditions) {
    if (!usesUp(id)) {
      playerData_.addItem(id, 0, sortie_.itemSource(), false);
      continue;
    }
    // With 3 to pay and 2 in the bag, the bag gives 2 and addItem gets 2 - 3 = -1. With 5 in the
    // bag it gives all 3, and the second call is left out.
    const Count fromBag = std::min(amount, playerData_.getItemTempNum(id));
    if (fromBag > 0) playerData_.addItemTemp(id, -fromBag);
    if (fromBag < amount) playerData_.addItem(id, fromBag - amount, sortie_.itemSource());
    playerData_.sqliteUpdatePlayer();
  }
}

}  // namespace vesk
