/*
 * Answers what the player can afford, what the mines have yielded and how strong a force is, and
 * takes payments. buyCost is the one function here that changes player data; the others read it
 * through const references or work on their arguments alone. canPay and buyCost return a Verdict
 * whose tip collects the short items, so an empty tip means success.
 */
#include "vesk/vesk_public/shared_rules_model.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "sys/sys.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {

bool getItemEnough(const PlayerData& playerData, std::string_view item, Count amount) {
  return playerData.getItemNum(item) >= amount;
}

// An empty list counts as enough.
bool getItemEnough(const PlayerData& playerData, const ItemCounts& items) {
  return std::ranges::all_of(items, [&](const auto& entry) {
    return getItemEnough(playerData, entry.first, entry.second);
  });
}

Verdict canPay(const PlayerData& playerData, const ItemCounts& cost) {
  const Tables& tables = playerData.tables();
  std::string tip;
  for (const auto& [id, amount] : cost) {
    if (getItemEnough(playerData, id, amount)) continue;
    tip = tables.words.join(tip, tables.words.shortOf(tables.itemConf.at(id).name), Seam::Item);
  }
  return {tip.empty(), tip};
}

// 0.29 * 100 comes out as 28.999999999999996, which a plain floor would turn into 28. The small
// addition makes it 29.
double roundDown(double value) {
  return std::floor(value + 1e-9);
}

bool isHaveThisMap(const PlayerData& playerData, int mapid) {
  return playerData.mapPort.contains(mapid);
}

bool holdsTutorialPlaces(const PlayerData& playerData) {
  constexpr std::string_view kPlaces[] = {"C1", "B1", "A1", "T1"};
  return std::ranges::all_of(kPlaces,
                             [&](auto code) { return playerData.isPlaceOccupied(1, code); });
}

MineralStock getNowMineral(const PlayerData& playerData, const Sys& sys) {
  const Tables& tables = playerData.tables();
  MineralStock stock;
  std::vector<const MineConf*> working;
  for (const auto& [id, row] : playerData.mineral) {
    const MineConf* mine = tables.mineralConf.find(id);
    if (!mine || row.num <= 0 || !row.ishave) continue;
    working.push_back(mine);
    stock.mines.push_back(id);
  }
  const FlagRow* since = findRow(playerData.setting, kSettingMiningTime);
  // The mines at work are reported even when no start time is recorded; the ticks and amounts then
  // stay at zero.
  if (working.empty() || !since) return stock;

  // Integer division counts whole ticks only. stock.ticks may end up lower than this, as the loop
  // stops once the store is full.
  const std::int64_t ticks = (playerData.now() - since->num) / Sys::MineralTime;
  for (; stock.ticks < ticks && stock.total < sys.MineralNumMax; ++stock.ticks) {
    for (const MineConf* mine : working) {
      // The last tick may be shared unevenly. With a capacity of 100 and 95 in stock, two mines
      // yielding 4 each add 4 and then 1. A mine that finds no room adds no entry.
      const Count amount = std::min(mine->yield, sys.MineralNumMax - stock.total);
      if (amount > 0) stock.items[mine->itemID] += amount;
      stock.total += amount;
    }
  }
  for (const auto& [id, amount] : stock.items) {
    stock.text = tables.words.join(
        stock.text, tables.words.join(tables.itemConf.at(id).name, fmt::format("+{}", amount)),
        Seam::Item);
  }
  return stock;
}

Verdict buyCost(PlayerData& playerData, const ItemCounts& cost, Count pieces,
                std::string_view source) {
  const Tables& tables = playerData.tables();
  std::string tip;
  for (const auto& [id, amount] : cost) {
    if (playerData.getItemNum(id) + playerData.getItemTempNum(id) < amount * pieces) {
      tip = tables.words.join(tip, tables.words.shortOf(tables.itemConf.at(id).name), Seam::Item);
    }
  }
  if (!tip.empty()) return {false, tip};

  // Nothing is deducted until the whole cost has been checked, so a refusal leaves both stores as
  // they were.
  const SaveAction action(playerData);
  for (const auto& [id, amount] : cost) {
    const Count need = amount * pieces;
    const Count held = playerData.getItemNum(id);
    // One store pays alone if it can, the inventory first. For a need of 10 with 4 held, a bag of
    // 12 pays all 10, while a bag of 7 pays 6 and the inventory its 4.
    if (held >= need) {
      playerData.addItem(id, -need, source);
    } else if (playerData.getItemTempNum(id) >= need) {
      playerData.addItemTemp(id, -need);
    } else {
      playerData.addItemTemp(id, held - need);
      playerData.addItem(id, -held, source);
    }
  }
  return {true};
}

std::int64_t calcPower(const Tables& tables, const UnitStacks& stacks) {
  double power = 0;
  for (const UnitStack& stack : stacks) {
    const UnitType* unit = tables.arms.find(stack.id);
    if (!unit) continue;
    const int num = stack.num;
    // Average attack over speed, times blood. Ten units with attack 4 to 6, speed 2 and blood 20
    // give 10 * 50 = 500.
    power += num * ((unit->atkMin + unit->atkMax) / 2.0 / unit->speed * unit->blood);
    const SkillConf* skill = tables.skill.find(unit->skill);
    // A skill without a positive colddown adds nothing, which also keeps the division from meeting
    // zero.
    if (skill && skill->colddown > 0) power += num * (skill->atk / skill->colddown * unit->blood);
  }
  // Rounded once at the end, so that fractions from several stacks add up first.
  return static_cast<std::int64_t>(std::floor(power));
}

}  // namespace vesk
