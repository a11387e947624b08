/*
 * Prices goods, decides which are on sale and carries out purchases. quote settles the number,
 * currency and total, and buy then checks that total and books exactly that deal. The stored shop
 * row links a purchase to later ones: its count raises the day's money price and uses up a limited
 * good. buy fires UpdateInfos last, after the new counts are in place.
 */
#include "vesk/blackshop/blackshop_model.h"

#include <fmt/core.h>

#include <limits>

#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

constexpr char kSource[] = "星际黑市";
// Ends the search of getBuyDiamondNum for a unit price that no power of ten makes whole, such as a
// third.
constexpr Count kLargestPack = 1'000'000;

Count roundUp(double value) {
  return static_cast<Count>(-roundDown(-value));
}

std::string seenKey(std::string_view id) {
  return "blackshop" + std::string(id);
}

}  // namespace

const MarketGood& BlackshopModel::good(std::string_view id) const {
  return playerData_.tables().shopConf.at(id);
}

// Null for a row of an earlier local day, so the price rises start afresh each day.
const ShopRow* BlackshopModel::todaysRecord(std::string_view id) const {
  const ShopRow* record = findRow(playerData_.shop, Id(id));
  return record && isSameLocalDay(record->time, playerData_.now()) ? record : nullptr;
}

Count BlackshopModel::calcCost(std::string_view id) const {
  const MarketGood& conf = good(id);
  const ShopRow* record = todaysRecord(id);
  const int rises = record ? std::clamp(record->num, 0, conf.thepricenum) : 0;
  // At a price of 10, a rise of 0.25 and 3 rises the extra is 7.5, rounded up to 8, so the cost is
  // 18.
  return conf.price + roundUp(static_cast<double>(conf.price) * conf.rose * rises);
}

double BlackshopModel::getOneDiamond(std::string_view id) const {
  return good(id).priceDiamond;
}

// 0.25 becomes 2.5 and then 25, so the pack is 100.
Count BlackshopModel::getBuyDiamondNum(double unitPrice) {
  Count pack = 1;
  for (double price = unitPrice; roundUp(price) != roundDown(price) && pack < kLargestPack;) {
    pack *= 10;
    price *= 10;
  }
  return pack;
}

BlackshopModel::Quote BlackshopModel::quote(std::string_view id, Count num, bool isDiamond) const {
  const MarketGood& conf = good(id);
  if (conf.tmpNumConditions > 0) num = std::min<Count>(num, conf.tmpNumConditions);
  if (!isDiamond && conf.price > 0) return {num, "money", num * calcCost(id)};
  const double unitPrice = getOneDiamond(id);
  if (num == 1 && unitPrice < 1) num = getBuyDiamondNum(unitPrice);
  // Rounded over the whole deal, not for each unit: 3 at 0.5 cost 2 diamonds, not 3.
  return {num, "diamond", roundUp(static_cast<double>(num) * unitPrice)};
}

std::vector<Count> BlackshopModel::packs(std::string_view id, bool isDiamond) const {
  if (good(id).tmpNumConditions == 1) return {1};
  const Count least = isDiamond ? getBuyDiamondNum(getOneDiamond(id)) : 10;
  return {least, least * 10, least * 100};
}

bool BlackshopModel::isShowBuy(std::string_view id) const {
  const MarketGood& conf = good(id);
  for (const auto& [place, map] : conf.tmpPortConditions) {
    if (!playerData_.isPlaceOccupied(map, place)) return false;
  }
  // Here the row counts whatever its day, so a good bought up to its limit stays off sale on later
  // days.
  const ShopRow* record = findRow(playerData_.shop, conf.id);
  return conf.tmpNumConditions <= 0 || !record || record->num < conf.tmpNumConditions;
}

std::vector<const MarketGood*> BlackshopModel::listed() const {
  std::vector<const MarketGood*> goods;
  for (const MarketGood& conf : playerData_.tables().shopConf) {
    if (isShowBuy(conf.id)) goods.push_back(&conf);
  }
  std::ranges::stable_sort(goods, {}, &MarketGood::sortid);
  return goods;
}

bool BlackshopModel::isSeen(std::string_view id) const {
  return playerData_.player.blink_port.contains(seenKey(id));
}

void BlackshopModel::markSeen(std::string_view id) {
  if (playerData_.player.blink_port.insert(seenKey(id)).second) playerData_.sqliteUpdatePlayer();
}

bool BlackshopModel::hasUnseenGoods() const {
  return std::ranges::any_of(listed(),
                             [this](const MarketGood* conf) { return !isSeen(conf->id); });
}

Verdict BlackshopModel::buy(std::string_view id, Count num, bool isDiamond) {
  const Tables& tables = playerData_.tables();
  if (!isShowBuy(id)) return {false, tables.words.BuyLimit};
  const Quote deal = quote(id, num, isDiamond);
  if (!getItemEnough(playerData_, deal.currency, deal.total)) {
    return {false, tables.words.shortOf(tables.itemConf.at(deal.currency).name)};
  }

  SaveAction action(playerData_);
  playerData_.addItem(Id(id), deal.num, kSource);
  playerData_.addItem(deal.currency, -deal.total, kSource);
  playerData_.sqliteUpdatePlayer();
  if (const ShopRow* record = todaysRecord(id)) {
    const Count count = std::min<Count>(record->num + deal.num, std::numeric_limits<int>::max());
    // The row keeps its first time of the day, and the count is capped so that it fits an int.
    playerData_.sqliteUpdateShop(Id(id), static_cast<int>(count), record->time);
  } else {
    playerData_.sqliteUpdateShop(Id(id), 1, playerData_.now());
  }
  const std::string gain =
      tables.words.join(tables.itemConf.at(id).name, fmt::format("+{}", deal.num));
  bus_.fire<Vesk_Events::UpdateInfos>({tables.words.join(tables.words.Buy, gain)});
  return {true, gain};
}

}  // namespace vesk
