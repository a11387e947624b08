#pragma once

#include <string_view>
#include <vector>

#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

class Vesk_EventMgr;
struct MarketGood;
struct ShopRow;

// The black market: prices that rise through the day, diamond packs and limited goods. It keeps no
// state of its own.
class BlackshopModel {
 public:
  // What a purchase would bring and cost now.
  struct Quote {
    Count num = 0;
    Id currency;
    Count total = 0;

    bool operator==(const Quote&) const = default;
  };

  BlackshopModel(PlayerData& playerData, Vesk_EventMgr& bus) : playerData_(playerData), bus_(bus) {}

  Count calcCost(std::string_view id) const;  // of one unit in money; 0 for a diamond good
  double getOneDiamond(std::string_view id) const;
  // The least power of ten of units that costs whole diamonds.
  static Count getBuyDiamondNum(double unitPrice);
  // A good without a money price is always quoted in diamonds, and one unit that costs less than a
  // diamond as a pack.
  Quote quote(std::string_view id, Count num, bool isDiamond) const;
  // The amounts that the quantity dialog offers.
  std::vector<Count> packs(std::string_view id, bool isDiamond) const;

  bool isShowBuy(std::string_view id) const;
  std::vector<const MarketGood*> listed() const;  // those on sale, in the order of the list

  bool isSeen(std::string_view id) const;
  void markSeen(std::string_view id);
  bool hasUnseenGoods() const;  // the hub's red dot

  // The tip is for a toast, after a success too.
  Verdict buy(std::string_view id, Count num, bool isDiamond);

 private:
  const MarketGood& good(std::string_view id) const;
  const ShopRow* todaysRecord(std::string_view id) const;

  PlayerData& playerData_;
  Vesk_EventMgr& bus_;
};

}  // namespace vesk
