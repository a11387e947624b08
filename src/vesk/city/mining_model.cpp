/*
 * Holds the rules of mining: which mines run, how many farmers they take, how long the warehouse
 * takes to fill and what a larger one costs. A mine runs while its stored number is above 0, and
 * the stock is worked out when asked for, so nothing here has to tick. The capacity lives in Sys,
 * and initSYS has to put it there before isFull or secondsToFull can be relied on.
 */
#include "vesk/city/mining_model.h"

#include <algorithm>

#include "base/text.h"
#include "sys/sys.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

// The entry in the player's blink_port set that marks the mine's button as tapped.
Id seenFlag(const MineConf& mine) {
  return "mining" + mine.id;
}

}  // namespace

std::vector<const MineConf*> MiningModel::listed() const {
  std::vector<const MineConf*> mines;
  for (const MineConf& mine : playerData_.tables().mineralConf) {
    const MineralRow* row = findRow(playerData_.mineral, mine.id);
    if (row && row->ishave) mines.push_back(&mine);
  }
  // By resource, and "A2" before "A10".
  std::ranges::stable_sort(mines, {}, [this](const MineConf* mine) {
    // false sorts before true, which puts the idle mines first. Ids with the same letter and
    // length, such as "A10" and "A11", keep their table order.
    return std::tuple(isWorking(*mine), mine->sortid, mine->id.front(), mine->id.size());
  });
  return mines;
}

bool MiningModel::isWorking(const MineConf& mine) const {
  const MineralRow* row = findRow(playerData_.mineral, mine.id);
  return row && row->num > 0;
}

bool MiningModel::isNew(const MineConf& mine) const {
  return !playerData_.player.blink_port.contains(seenFlag(mine));
}

int MiningModel::farmersInUse() const {
  int farmers = 0;
  for (const MineConf& mine : playerData_.tables().mineralConf) {
    if (isWorking(mine)) farmers += mine.peopNum;
  }
  return farmers;
}

int MiningModel::farmerCapacity() const {
  const LevelRow* food = findRow(playerData_.basic, "food");
  return food ? playerData_.tables().basicConf.at("food").level(food->lv).conduct : 0;
}

Verdict MiningModel::canSwitch(const MineConf& mine) const {
  const Tables& tables = playerData_.tables();
  const LevelRow* needed = findRow(playerData_.basic, mine.needBasic);
  if (!needed || !needed->ishave) {
    return {false, tables.words.shortOf(tables.basicConf.at(mine.needBasic).name)};
  }
  // Farmers limit just the start, so a running mine can be stopped even when too many are in use.
  // With 8 of 10 in use, a mine for 2 may start and one for 3 may not.
  if (!isWorking(mine) && farmersInUse() + mine.peopNum > farmerCapacity()) {
    return {false, tables.words.shortOf(tables.words.Farmer)};
  }
  return {true};
}

Verdict MiningModel::miningWork(const MineConf& mine) {
  SaveAction action(playerData_);
  // insert reports true just the first time, so later taps do not store the player again for this.
  if (playerData_.player.blink_port.insert(seenFlag(mine)).second) playerData_.sqliteUpdatePlayer();
  if (Verdict allowed = canSwitch(mine); !allowed) return allowed;

  const Tables& tables = playerData_.tables();
  // Read before the update below, which turns the answer around.
  const bool starts = !isWorking(mine);
  playerData_.sqliteUpdateMineral(mine.id, starts ? static_cast<int>(mine.yield) : 0);
  return {true, fillIn(starts ? tables.words.SCVIn : tables.words.SCVOut, mine.name,
                       tables.itemConf.at(mine.itemID).name)};
}

bool MiningModel::isFull(const MineralStock& stock) const {
  return stock.total >= sys_.MineralNumMax;
}

std::optional<std::int64_t> MiningModel::secondsToFull() const {
  const MineralStock now = stock();
  if (isFull(now)) return 0;
  Count perTick = 0;
  for (const Id& id : now.mines) perTick += playerData_.tables().mineralConf.at(id).yield;
  // No working mine means no end in sight, and the division below needs a rate above 0.
  if (perTick == 0) return {};
  // Rounds up to whole ticks: a capacity of 100 at 30 per tick needs 4. With 1 tick already
  // counted, 3 remain.
  const std::int64_t needed = (sys_.MineralNumMax + perTick - 1) / perTick;
  return (needed - now.ticks) * Sys::MineralTime;
}

MineralStock MiningModel::oneKeyChargeMineral() {
  MineralStock taken = stock();
  // An empty warehouse leaves the stored start time alone, so the time already run towards the
  // first tick is kept.
  if (taken.total == 0) return taken;
  SaveAction action(playerData_);
  playerData_.addItems(taken.items, "矿");
  playerData_.sqliteUpdatePlayer();
  // Filling starts again from now. The stock had to be read before this, as its ticks count from
  // the stored time.
  playerData_.sqliteUpdateSetting(kSettingMiningTime, true, playerData_.now());
  return taken;
}

int MiningModel::capacityLevel() const {
  const FlagRow* row = findRow(playerData_.setting, kSettingMiningLevel);
  const std::int64_t top = std::ssize(playerData_.tables().MiningConf);
  // A missing or negative level counts as 0, and one beyond the table as the top: a stored 7 with
  // 5 levels gives 5.
  return row ? static_cast<int>(std::clamp<std::int64_t>(row->num, 0, top)) : 0;
}

void MiningModel::initSYS() {
  const int level = capacityLevel();
  // Level 1 is the first row, so the index is one less than the level. Level 0 has no row and
  // takes the starting capacity.
  sys_.MineralNumMax =
      level > 0 ? playerData_.tables().MiningConf[level - 1].totalNum : Sys::kFirstMineralNumMax;
}

std::optional<MiningModel::Price> MiningModel::nextCapacityPrice(Currency currency) const {
  const std::vector<WarehouseLevel>& levels = playerData_.tables().MiningConf;
  if (capacityLevel() == std::ssize(levels)) return {};
  // The level itself is the index of the next row: at level 2, index 2 is the row of level 3.
  const WarehouseLevel& next = levels[capacityLevel()];
  return currency == Currency::Money ? Price{"money", next.money} : Price{"diamond", next.diamond};
}

Verdict MiningModel::buyCapacity(Currency currency) {
  const Tables& tables = playerData_.tables();
  const std::optional<Price> price = nextCapacityPrice(currency);
  if (!price) return {false, tables.words.MaxLv};
  if (!getItemEnough(playerData_, price->item, price->amount)) {
    return {false, tables.words.shortOf(tables.itemConf.at(price->item).name)};
  }
  SaveAction action(playerData_);
  playerData_.addItem(price->item, -price->amount, "购买矿仓");
  playerData_.sqliteUpdateSetting(kSettingMiningLevel, true, capacityLevel() + 1);
  // Needed for the new level to count at once; the stored level alone does not change the limit in
  // Sys.
  initSYS();
  return {true};
}

}  // namespace vesk
