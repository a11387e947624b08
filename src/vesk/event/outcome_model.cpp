/*
 * Applies the gains and costs of events to the player record. Items pass through collect, which
 * opens no action itself, so win and workMine wrap it in theirs; resupply and refillSquad raise
 * troop counts instead. Methods that call each other nest their actions, and the outermost one
 * decides whether the whole is kept.
 */
#include "vesk/event/outcome_model.h"

#include <algorithm>

#include "base/random.h"
#include "vesk/captain/ability_model.h"
#include "vesk/castle/honor_model.h"
#include "vesk/edit/tables.h"
#include "vesk/event/chain_model.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

constexpr double kSupplyShares[] = {0.05, 0.1};
constexpr Count kLowStock = 200;
constexpr int kLastEasyMap = 2;

}  // namespace

// Fills the list first, then the bag, then saves once for all items. An id without a share gets no
// bonus; 25 of an item with a share of 0.1 gives 2.5, rounded down to 2.
std::vector<Loot> OutcomeModel::collect(const ItemCounts& items, const IdMap<double>& bonusShares) {
  std::vector<Loot> loot;
  for (const auto& [id, amount] : items) {
    const double* share = findRow(bonusShares, id);
    const double bonus = share ? roundDown(static_cast<double>(amount) * *share) : 0;
    loot.push_back({&itemOfMap(playerData_, id), amount, static_cast<Count>(bonus)});
  }
  for (const Loot& found : loot)
    playerData_.addItemTemp(found.item->id, found.amount + found.bonus);
  playerData_.sqliteUpdatePlayer();
  // Stable, so that both the drops in front and the rest behind keep the order of the map.
  std::stable_partition(loot.begin(), loot.end(),
                        [](const Loot& found) { return found.item->isDrop; });
  return loot;
}

Victory OutcomeModel::win(const ItemCounts& reward, UnitStacks losses) {
  const SaveAction action(playerData_);
  honors_.addHonor("Sacr", 0);
  return {collect(reward, getBattleWinAddRes(playerData_)), std::move(losses)};
}

std::vector<Loot> OutcomeModel::workMine(const PortRecord& mine, const ItemCounts& yield) {
  const SaveAction action(playerData_);
  sortie_.markUsed(mine);
  return collect(yield);
}

UnitStacks OutcomeModel::resupply(const PortRecord& station, Random& random) {
  const SaveAction action(playerData_);
  // Drawn once, so the whole squad gets the same share.
  const double share = kSupplyShares[random.between(0, 1)] + addSupplyPort(playerData_).value_or(0);
  UnitStacks gains;
  for (UnitStack& member : playerData_.player.hero.member) {
    const int capacity = playerData_.unitCapacity(member.id);
    const int count = playerData_.troopCount(member.id);
    // With a capacity of 230 and a share of 0.05 the offer is 11, and a stack of 225 takes just 5
    // of them. A capacity of 10 would round down to 0, hence the minimum of 1. A full stack gains
    // 0 but still has its entry.
    const int offered = std::max(1, static_cast<int>(roundDown(capacity * share)));
    gains.push_back({member.id, std::clamp(capacity - count, 0, offered)});
    member.num = count + gains.back().num;
    playerData_.sqliteUpdateMapGetArms(member.id, member.num);
  }
  sortie_.markUsed(station);
  return gains;
}

void OutcomeModel::refillSquad() {
  const SaveAction action(playerData_);
  castle_.FillUpArms();
  playerData_.sqliteUpdatePlayer();
}

std::vector<Loot> OutcomeModel::lootAtStake() const {
  std::vector<Loot> loot;
  for (const auto& [id, count] : playerData_.player.temp.item) {
    const ItemConf* item = playerData_.tables().itemConf.find(id);
    if (item && item->isDrop && count > 0) loot.push_back({item, count});
  }
  return loot;
}

bool OutcomeModel::needsMiningHint() const {
  const ItemCounts stock{{"money", kLowStock}, {"crystal", kLowStock}, {"gas", kLowStock}};
  // The hint starts with map 3.
  return sortie_.map().MapId > kLastEasyMap && !getItemEnough(playerData_, stock);
}

bool OutcomeModel::canPayTimeDoor() const {
  return getItemEnough(playerData_, "diamond", kTimeDoorDiamonds);
}

Verdict OutcomeModel::enterTimeDoor() {
  const Tables& tables = playerData_.tables();
  // Checked before the action opens, so a refusal changes nothing.
  if (!canPayTimeDoor()) {
    return {false, tables.words.shortOf(tables.itemConf.at("diamond").name)};
  }
  const SaveAction action(playerData_);
  playerData_.addItem("diamond", -kTimeDoorDiamonds, "时空之门");
  refillSquad();
  return {true};
}

}  // namespace vesk
