/*
 * Tracks what a place's event chain has cost and given, and decides when that becomes final.
 * `enter` must come first, as it sets the `port_` that later steps read. `advance` then walks the
 * records, while `noteBattle` and `noteReward` collect losses and rewards until `settle` makes
 * them stay. Losses not yet kept wait in the sortie and unsettled rewards in the player's record,
 * so both outlast the fields that `enter` resets.
 */
#include "vesk/event/chain_model.h"

#include <algorithm>

#include "base/random.h"
#include "vesk/castle/honor_model.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

const ItemConf& itemOfMap(const PlayerData& playerData, const Id& id, std::string_view complaint) {
  if (const ItemConf* item = playerData.tables().itemConf.find(id)) return *item;
  throw std::out_of_range(std::string(complaint) + id);
}

// Only a pointer to the record is held, so the record must outlive the chain.
void ChainModel::enter(const PortRecord& port) {
  port_ = &port;
  // These two close as they are entered.
  wouldRunAgain_ = port.type != PortType::Tower && port.type != PortType::WOW;
  isBattleWon = false;
  nowBattleMonsters.clear();
  losses.clear();
  // The arrival here has already kept the troops of the chain before.
  if (sortie_.unkeptLosses)
    honors_.addHonor("Sacr", *std::exchange(sortie_.unkeptLosses, std::nullopt));
}

void ChainModel::noteBattle(const UnitStacks& fallen, bool isLost) {
  // An empty optional means that no battle waits to be kept; 0 means one without fallen, which
  // still reaches `addHonor`.
  if (!sortie_.unkeptLosses) sortie_.unkeptLosses = 0;
  for (const UnitStack& stack : fallen) {
    *sortie_.unkeptLosses += stack.num;
    // Stacks of one unit are merged: 3 lost in one battle and 2 in the next show as a single stack
    // of 5.
    const auto known = std::ranges::find(losses, stack.id, &UnitStack::id);
    if (known == losses.end()) {
      losses.push_back(stack);
    } else {
      known->num += stack.num;
    }
  }
  // A defeat ends the chain: what its won battles cost stays, and so does what they won.
  if (isLost) return settle();
  // Once a restart would no longer run the chain, nothing could bring the fallen back, so they are
  // kept at once.
  if (!wouldRunAgain_) keepLosses();
}

// The chain's own fields stay as they are; the next `enter` resets them.
void ChainModel::cutOff() {
  sortie_.rewindToArrival();
}

void ChainModel::keepLosses(bool isRecordChanged) {
  const SaveAction action(playerData_);
  // A copy from before `keepTroops`, so that the player is written only if the troops differ or
  // the caller changed the record.
  const UnitStacks kept = playerData_.player.temp.hero;
  sortie_.keepTroops();
  if (isRecordChanged || playerData_.player.temp.hero != kept) playerData_.sqliteUpdatePlayer();
  if (sortie_.unkeptLosses)
    honors_.addHonor("Sacr", *std::exchange(sortie_.unkeptLosses, std::nullopt));
}

const EventRecord* ChainModel::advance(std::string_view id) {
  const auto& events = sortie_.map().event;
  // More steps than there are records would be a loop.
  for (std::size_t steps = 0; steps < events.size(); ++steps) {
    const EventRecord* event = events.find(id);
    if (!event) break;
    // `complete` occupies the place and the walk goes on to `nextid`; `end` occupies it too, but
    // is returned for the caller to close the chain.
    if (event->type == EventType::end || event->type == EventType::complete) occupy();
    if (event->type != EventType::complete) return event;
    id = event->nextid;
  }
  return nullptr;
}

void ChainModel::occupy() {
  const SaveAction action(playerData_);
  const int mapId = sortie_.map().MapId;
  // A mine that is already owned keeps its workers.
  const MineralRow* mine = findRow(playerData_.mineral, port_->id);
  if (port_->isMine() && !(mine && mine->ishave)) playerData_.sqliteUpdateMineral(port_->id, 0);
  // The saved `Other` is written back, so that occupying a place does not overwrite it with the
  // placeholder.
  const PlaceRow* saved = playerData_.findPlace(mapId, port_->id);
  playerData_.sqliteUpdateMapPort(mapId, port_->id, saved ? saved->Other : PlaceData::placeholder(),
                                  true);
  settle();
}

void ChainModel::noteReward(const Id& item, Count count) {
  if (!wouldRunAgain_) return;
  playerData_.player.temp.unsettled[item] += count;
  playerData_.sqliteUpdatePlayer();
}

void ChainModel::settle() {
  // Cleared first: battles later in this chain are then kept as they close, and later rewards need
  // no note.
  wouldRunAgain_ = false;
  // If rewards were pending, emptying them has changed the record, which must be saved even when
  // the troops are the same.
  keepLosses(!std::exchange(playerData_.player.temp.unsettled, {}).empty());
}

std::string ChainModel::drawVariant(const EventRecord& battle, Random& random) {
  const std::vector<std::string> variants = splitVariants(battle.desc);
  const int index = random.between(1, static_cast<int>(variants.size()));
  // Stored counting from 1, so that the fight can pick the monster belonging to the text shown;
  // with three variants, index 3 gives `variants[2]`.
  sortie_.monsteridx(*port_) = index;
  return variants[index - 1];
}

bool ChainModel::leadsOnward() const {
  return port_->type == PortType::TransferPoint && isBattleWon &&
         sortie_.holds(port_->itemConditions);
}

Onward ChainModel::ToOtherMap() {
  const int current = sortie_.map().MapId;
  const bool exists = playerData_.tables().GetMapRes(current + 1) != nullptr;
  const bool isKnown = isHaveThisMap(playerData_, current + 1);
  // A map reached before needs no items; a new one needs those of the gate.
  if (exists && (isKnown || sortie_.holds(port_->itemConditions))) {
    travelTo(current + 1);
    return isKnown ? Onward::NextMap : Onward::Hub;
  }
  playerData_.player.mapid = current;
  playerData_.sqliteUpdatePlayer();
  return exists ? Onward::Stay : Onward::NoFurtherMap;
}

bool ChainModel::isGateOpen() const {
  return std::ranges::any_of(sortie_.map().port, [this](const PortRecord& port) {
    return port.type == PortType::TransferPoint && sortie_.isOccupied(port.id) &&
           sortie_.holds(port.itemConditions);
  });
}

std::vector<const MapRecord*> ChainModel::destinations() const {
  const int current = sortie_.map().MapId;
  // Counts the unbroken run of known maps from 1. With 1 to 3 known, the squad on 3 and its gate
  // open, `reached` becomes 4 and the list is 4, 2, provided that map 4 exists. Map 1 is not
  // offered.
  int reached = 0;
  while (isHaveThisMap(playerData_, reached + 1)) ++reached;
  if (reached == current && isGateOpen()) ++reached;

  std::vector<const MapRecord*> maps;
  for (int id = reached; id >= 2; --id) {
    const MapRecord* map = playerData_.tables().GetMapRes(id);
    if (map && id != current) maps.push_back(map);
  }
  return maps;
}

void ChainModel::travelTo(int mapId) {
  // Must come before `end`, as settling keeps the troops through the sortie.
  settle();
  playerData_.player.mapid = mapId;
  sortie_.end();
}

}  // namespace vesk
