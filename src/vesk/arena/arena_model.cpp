/*
 * Applies the arena's limit to the player's record, which holds the fights counted so far and the
 * time from which the cool-down is measured. The remaining time is worked out on each call, so
 * nothing has to run in the background.
 */
#include "vesk/arena/arena_model.h"

#include <fmt/core.h>

#include <algorithm>

#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {

// Writes into the player's own squad, not a copy, so the team and power read later use these
// counts.
ArenaModel::ArenaModel(PlayerData& playerData) : playerData_(playerData) {
  for (UnitStack& entry : playerData.player.hero.member)
    entry.num = playerData.troopCount(entry.id);
}

ArenaTeam ArenaModel::ownTeam() const {
  const CommanderConf* commander = playerData_.appointedCommander();
  return {playerData_.player.hero.member, initXingTu(playerData_), commander ? commander->id : ""};
}

std::int64_t ArenaModel::ownPower() const {
  return calcPower(playerData_.tables(), playerData_.player.hero.member);
}

bool ArenaModel::hasSoldiers() const {
  return std::ranges::any_of(playerData_.player.hero.member,
                             [](const UnitStack& entry) { return entry.num > 0; });
}

int ArenaModel::fightsLeft() const {
  return maxTimes - playerData_.player.arena.value_or(ArenaRecord{}).times;
}

UnixTime ArenaModel::cooldownLeft() const {
  const auto& record = playerData_.player.arena;
  // With 200 seconds gone it gives 7200 - 200 = 7000. Without a record no cool-down runs.
  return record ? cd - (playerData_.now() - record->time) : 0;
}

void ArenaModel::countFight() {
  auto& record = playerData_.player.arena;
  // A start time of 1 lies so far back that no cool-down runs.
  if (!record) record = {.times = 0, .time = 1};
  // The fifth fight takes `times` from 4 to 5, which resets it to 0 and starts the clock.
  if (++record->times >= maxTimes) record = {.times = 0, .time = playerData_.now()};
  playerData_.sqliteUpdatePlayer();
}

Verdict ArenaModel::clearCooldown() {
  if (!isCoolingDown()) return {true};
  const ItemCounts price{{"diamond", kClearPrice}};
  // Leaves before anything is spent or reset.
  if (Verdict verdict = canPay(playerData_, price); !verdict) return verdict;
  SaveAction action(playerData_);
  playerData_.spendItems(price, "清除竞技场CD");
  playerData_.player.arena = ArenaRecord{};
  playerData_.sqliteUpdatePlayer();
  const Tables& tables = playerData_.tables();
  return {true,
          tables.words.join(tables.itemConf.at("diamond").name, fmt::format("-{}", kClearPrice))};
}

}  // namespace vesk
