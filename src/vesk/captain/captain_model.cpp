/*
 * Decides which commanders are on offer, which can be paid for, and carries out the signing. A
 * commander is listed once its conditions are met or it is signed; the price matters only for the
 * signing itself. Each answer is worked out afresh from the player's rows and the tables, so
 * callers ask again after a change instead of keeping a result.
 */
#include "vesk/captain/captain_model.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

constexpr char kSource[] = "舰长酒馆";

}  // namespace

bool CaptainModel::isSigned(std::string_view id) const {
  const CommanderRow* row = findRow(playerData_.commander, id);
  return row && row->ishave;
}

bool CaptainModel::meetsConditions(const CommanderConf& commander) const {
  // Takes the id of each barracks row, owned or not, while `owned` counts just the rows still
  // held. std::ranges::includes needs this set and the condition set sorted in the same order.
  IdSet built;
  int owned = 0;
  for (const auto& [id, row] : playerData_.army) {
    built.insert(id);
    owned += row.ishave;
  }
  // A barracks that was advanced away still counts, or advancing it first would lose the
  // commander for good.
  return getItemEnough(playerData_, commander.conditionItem) &&
         std::ranges::includes(built, commander.conditionArmy) &&
         owned >= commander.conditionArmyNum;
}

Verdict CaptainModel::isSign(std::string_view id) const {
  const Tables& tables = playerData_.tables();
  const CommanderConf& commander = tables.commanderConf.at(id);
  // Signed already or not yet on offer: no item is to blame, so the tip stays empty. Past this
  // line the tip collects each item that is short, not just the first.
  if (isSigned(id) || !meetsConditions(commander)) return {};
  std::string tip;
  for (const auto& [item, price] : commander.priceItem) {
    if (getItemEnough(playerData_, item, price)) continue;
    tip = tables.words.join(tip, tables.words.shortOf(tables.itemConf.at(item).name), Seam::Item);
  }
  return {tip.empty(), tip};
}

bool CaptainModel::canSignAny() const {
  return std::ranges::any_of(
      playerData_.tables().commanderConf,
      [&](const CommanderConf& commander) { return isSign(commander.id).ok; });
}

bool CaptainModel::isAsACaptain() const {
  // One that the tables lack is not listed, so its red dot could never be put out.
  return std::ranges::any_of(playerData_.commander, [&](const auto& entry) {
    return !entry.second.isselected && playerData_.tables().commanderConf.contains(entry.first);
  });
}

std::vector<const CommanderConf*> CaptainModel::listed() const {
  std::vector<const CommanderConf*> rows;
  for (const CommanderConf& commander : playerData_.tables().commanderConf) {
    if (isSigned(commander.id) || meetsConditions(commander)) rows.push_back(&commander);
  }
  std::ranges::stable_sort(rows, {}, [&](const CommanderConf* commander) {
    // Unsigned sorts before signed, and the negated sortid puts higher ones first: unsigned 3 and
    // 7 with a signed 9 come out as 7, 3, 9.
    return std::pair(isSigned(commander->id), -commander->sortid);
  });
  return rows;
}

Verdict CaptainModel::sign(std::string_view id) {
  if (Verdict verdict = isSign(id); !verdict) return verdict;
  const Tables& tables = playerData_.tables();
  const CommanderConf& commander = tables.commanderConf.at(id);

  // Opened only after `isSign` has passed, so a refusal changes nothing. It covers the payment,
  // the commander's row and the player record together.
  const SaveAction action(playerData_);
  playerData_.spendItems(commander.priceItem, kSource);
  // A condition item is kept, but it has served and leaves the hub's list.
  for (const auto& [item, count] : commander.conditionItem) {
    playerData_.addItem(item, 0, kSource, false);
  }
  playerData_.sqliteUpdateCommander(commander.id);
  playerData_.sqliteUpdatePlayer();
  bus_.fire<Vesk_Events::UpdateInfos>({tables.words.join(
      tables.words.join(tables.words.Commander, commander.name), tables.words.SingSucc)});
  return {true};
}

}  // namespace vesk
