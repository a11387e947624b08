/*
 * Does the bot's work at its base between other tasks, with tendBase setting the order. The models
 * and the tables tell what is possible, and pushes on the screens carry it out, so the result is
 * read back from save(). wishes() lists the purchases open at the moment, cheapest first, each
 * with an action that makes it. buyOneWish and tradeFor then decide what is paid for, with the
 * price of the squad's recruits kept in front, and `waited_` decides how far trading may go.
 */
#include <fmt/core.h>

#include "bot.h"
#include "vesk/army/army_model.h"
#include "vesk/basic/basic_model.h"
#include "vesk/blackshop/blackshop_model.h"
#include "vesk/captain/captain_model.h"
#include "vesk/city/mining_model.h"
#include "vesk/technology/technology_model.h"

namespace vesk::test {
namespace {

constexpr const char* kResources[] = {"crystal", "gas", "money"};

// An id that `sum` lacks starts at 0, so either side may name items that the other doesn't.
ItemCounts operator+(ItemCounts sum, const ItemCounts& more) {
  for (const auto& [id, amount] : more) sum[id] += amount;
  return sum;
}

// Takes the price by value and strikes out crystal, gas and money, which tradeFor may still make
// up. What is left has to be in hand already.
bool holdsParts(const PlayerData& save, ItemCounts price) {
  for (const char* id : kResources) price.erase(id);
  return getItemEnough(save, price);
}

// More stacks first, then a stronger attack.
std::pair<int, double> meritOf(const CommanderConf* commander) {
  // No commander counts as {0, 0}, so that an empty post can be compared with an offer.
  if (!commander) return {};
  using enum SkillType;
  const auto [kind, value] = commander->tmpSkillType;
  return {commander->peopNum, kind == assassin || kind == gun ? value : 0};
}

}  // namespace

// The worth in diamonds: a good of the market counts its price, a diamond 1 and anything else 0.
// Three diamonds and two goods at 50 make 103.
double Bot::worth(const ItemCounts& items) {
  double diamonds = 0;
  for (const auto& [id, amount] : items) {
    const MarketGood* good = tables().shopConf.find(id);
    diamonds += static_cast<double>(amount) * (good ? good->priceDiamond : id == "diamond");
  }
  return diamonds;
}

void Bot::tendBase() {
  tendMines();
  claimHonors();
  while (buyOneWish()) {
  }
  if (waited_ > 0) {
    const std::vector<Purchase> list = wishes();
    // The recruits are traded for on their own first. Only when their price is in hand does the
    // bot trade for the cheapest wish on top of it.
    if (tradeFor(refillPrice()) && !list.empty() && tradeFor(refillPrice() + list.front().price)) {
      buyOneWish();
    }
  }
  formSquad();
  lightTalents();
  recruit();
  climbArena();
  // Comes last because the steps above change both the refill and the wishes.
  isBold_ = refillPrice().empty() && wishes().empty();
}

void Bot::tendMines() {
  MiningModel mining(game().playerData, game().sys);
  if (mining.stock().total > 0) {
    goTo("cityrightBtn");
    push("miningUIOneKeyChargeMineral");
  }
  std::vector<const MineConf*> mines = mining.listed();
  // Best worth per farmer first: a yield worth 60 with 3 farmers (20 each) goes before one worth
  // 50 with 5 (10 each).
  std::ranges::stable_sort(mines, std::greater(), [&](const MineConf* mine) {
    return worth({{mine->itemID, mine->yield}}) / mine->peopNum;
  });
  Count perTick = 0;
  for (const MineConf* mine : mines) {
    // A mine that doesn't fit is passed over, and a smaller one further down may still take the
    // farmers that are left.
    if (!mining.isWorking(*mine) &&
        mining.farmersInUse() + mine->peopNum <= mining.farmerCapacity()) {
      goTo("cityrightBtn");
      push("miningUI" + mine->id);
    }
    // Asked again after the push, so that a mine started just now counts too.
    if (mining.isWorking(*mine)) perTick += mine->yield;
  }
  const auto price = mining.nextCapacityPrice(MiningModel::Currency::Diamond);
  // Compares the yield of four hours with the store. If MineralTime is 60, 10 a tick make 2400,
  // which is too much for a store of 2000.
  const bool fillsTooSoon = perTick * 4 * 3600 / Sys::MineralTime > game().sys.MineralNumMax;
  const Count cheap = save().getItemNum("diamond") / 4;
  // The price may use what the wanted goods leave over, or up to a quarter of all diamonds even if
  // those are set aside. With 100 held and 90 set aside, it may be 25 and not just 10.
  if (price && fillsTooSoon && price->amount <= std::max(spareDiamonds(), cheap)) {
    goTo("cityrightBtn");
    push("upgrade");
    push("buy diamond");
  }
}

void Bot::claimHonors() {
  const HonorModel& honors = game().honors;
  if (!honors.isHaveHonorReceive()) return;
  goTo("cityleftBtn");
  open("castleHonor");
  for (const HonorConf* honor : honors.listed()) {
    if (honors.honor(honor->id) == HonorModel::State::Reached) push("honor" + honor->id);
  }
  open("back");
}

std::vector<Bot::Purchase> Bot::wishes() {
  std::vector<Purchase> list;
  wishForBarracks(list);
  wishForCommander(list);

  const BasicModel basic(game().playerData, game().bus);
  const MiningModel mining(game().playerData, game().sys);
  // True when the free farmers are too few for some idle mine; without that, no building is wished
  // for.
  const bool lacksFarmers = std::ranges::any_of(mining.listed(), [&](const MineConf* mine) {
    return !mining.isWorking(*mine) &&
           mining.farmersInUse() + mine->peopNum > mining.farmerCapacity();
  });
  for (const Building* building : basic.listed()) {
    const BuildingLevel* next = building->levelAfter(basic.savedLevel(building->id));
    if (!next || !lacksFarmers) continue;
    // The action runs after this function has returned, so it captures copies of the pointers and
    // not references to the locals.
    list.push_back({building->id, next->item, [=, this] {
                      goTo("city1");
                      push("basic" + building->id);
                    }});
  }
  for (const MarketGood* good : goodsToBuy()) {
    if (!BlackshopModel(game().playerData, game().bus).isShowBuy(good->id)) continue;
    // On the last map, goods wait until place "B" is occupied.
    if (map().MapId == kLastMap && !save().isPlaceOccupied(kLastMap, "B")) continue;
    list.push_back({good->id, {{"diamond", static_cast<Count>(good->priceDiamond)}}, [=, this] {
                      buyAtMarket(good->id, 1, true);
                    }});
  }
  std::ranges::stable_sort(list, {}, [this](const Purchase& each) { return worth(each.price); });
  return list;
}

// A barracks' next level together with its technology.
void Bot::wishForBarracks(std::vector<Purchase>& list) {
  const ArmyModel army(game().playerData, game().bus);
  const TechnologyModel technology(game().playerData, game().bus);
  for (const Barracks* barracks : army.listed()) {
    const BarracksLevel* next = army.nextPurchase(barracks->id);
    // From the top level the next purchase leads to the advanced barracks, which has to be on
    // offer, and the action ends with one more push.
    const bool advances = army.savedLevel(barracks->id) == barracks->topLevel();
    if (!next ||
        (advances && !army.isShowArmy(barracks->advancedId, ArmyModel::Offer::Advancement))) {
      continue;
    }
    std::vector<Id> research = next->needitemid;
    // Technology that is owned already is neither paid for nor made again; the need of the rest is
    // added to the level's own price.
    std::erase_if(research, [&](const Id& id) { return technology.isOwned(id); });
    ItemCounts price = next->conditions;
    for (const Id& id : research) price = price + tables().make.at(id).need;
    const auto isOnOffer = [&](const Id& id) { return technology.isShow(id); };
    if (!holdsParts(save(), price) || !std::ranges::all_of(research, isOnOffer)) continue;
    list.push_back({barracks->id, price, [=, this] {
                      for (const Id& id : research) {
                        goTo("city3");
                        push("make" + id);
                      }
                      goToHub();  // an advanced row keeps its old key until the list is made anew
                      goTo("city4");
                      push("armyui" + barracks->id);
                      if (advances) push("advance");
                    }});
  }
}

void Bot::wishForCommander(std::vector<Purchase>& list) {
  const std::vector<const CommanderConf*> offered =
      CaptainModel(game().playerData, game().bus).listed();
  // The check for an empty list also protects the call of max below, which needs at least one
  // element.
  if (offered.empty() || save().getItemNum("tavernPass") == 0) return;
  const CommanderConf* best = std::ranges::max(offered, {}, meritOf);
  // Pairs compare by their first part, then the second: {5, 0} beats {4, 90}. An equal commander
  // is not hired.
  if (meritOf(best) <= meritOf(save().appointedCommander())) return;
  list.push_back({best->id, best->priceItem, [=, this] {
                    goTo("city5");
                    push("captain" + best->id);
                    push("confirm");
                    goTo("cityleftBtn");
                    open("castleCommander");
                    push("commanderUI" + best->id);
                    push("confirm");
                    open("back");
                    formSquad();
                  }});
}

// What this planet's places ask for and only the market sells.
std::vector<const MarketGood*> Bot::goodsToBuy() {
  std::vector<const MarketGood*> goods;
  for (const PortRecord& port : map().port) {
    for (const auto& [id, amount] : port.itemConditions) {
      const MarketGood* good = tables().shopConf.find(id);
      if (good && !save().shop.contains(id)) goods.push_back(good);
    }
  }
  return goods;
}

Count Bot::spareDiamonds() {
  Count spare = save().getItemNum("diamond");
  // Can fall below 0, and then no pack with a price fits the budget for diamonds.
  for (const MarketGood* good : goodsToBuy()) spare -= static_cast<Count>(good->priceDiamond);
  return spare;
}

// The squad's recruits come first.
bool Bot::buyOneWish() {
  for (const Purchase& wish : wishes()) {
    if (!getItemEnough(save(), wish.price + refillPrice())) continue;
    // A save that hasn't changed means that the pushes did nothing. Throwing here keeps tendBase
    // from repeating the same wish forever.
    const PlayerState before = save();
    wish.make();
    if (before == save()) throw std::runtime_error("could not buy " + wish.name);
    note("buys " + wish.name);
    // Stops after one, since the purchase may have changed what the rest of the list offers and
    // costs.
    return true;
  }
  return false;
}

// Makes up what is short with spare money, and after a day of waiting with diamonds too.
bool Bot::tradeFor(const ItemCounts& price) {
  // Without the market nothing can be traded, so this just tells whether the price is in hand.
  if (!save().player.blackshop) return getItemEnough(save(), price);
  const BlackshopModel market(game().playerData, game().bus);
  const auto lacking = [&](const Id& id) {
    // Above 0 is a lack and below 0 a surplus: with 30 asked and 50 held it gives -20. Negated for
    // money, it is the budget beyond the price.
    return (price.contains(id) ? price.at(id) : 0) - save().getItemNum(id);
  };
  for (const char* id : kResources) {
    for (const bool isDiamond : {false, true}) {
      if (isDiamond ? waited_ < kDay : market.calcCost(id) == 0) continue;
      while (lacking(id) > 0) {
        const std::vector<Count> packs = market.packs(id, isDiamond);
        const Count budget = isDiamond ? spareDiamonds() : -lacking("money");
        Count pack = 0;
        for (const Count size : packs) {
          // Allows up to twice the lack, and the first pack in any case. Lacking 30 with packs of
          // 10, 50 and 100, the limit is 60, and the 50 is taken if the budget covers it, as a
          // later fit replaces an earlier one.
          const bool fits = size <= std::max(packs.front(), 2 * lacking(id));
          if (fits && market.quote(id, size, isDiamond).total <= budget) pack = size;
        }
        // Nothing affordable fits, so the loop has to end here although the lack remains.
        if (pack == 0) break;
        buyAtMarket(id, pack, isDiamond);
      }
    }
  }
  return getItemEnough(save(), price);
}

void Bot::buyAtMarket(const Id& good, Count amount, bool isDiamond) {
  const Count held = save().getItemNum(good);
  goTo("city2");
  isDiamond ? push("diamond" + good) : hold(byKey("blackshop" + good), 1.5);
  push(fmt::format("pack{}", amount));
  tap(byText(tables().words.Cancel, &byKey("dialog")));
  // The dialog is closed by now, and the amount held has to have grown by exactly one pack.
  if (save().getItemNum(good) != held + amount) throw std::runtime_error("could not buy " + good);
}

}  // namespace vesk::test
