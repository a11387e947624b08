/*
 * Decides when a visitor comes, what is offered and what a deal does to the player's items. fires
 * compares the clock with the due time, getRandomevents draws an offer, and buyRandomevents
 * settles that offer at the price handed in. offerOf turns shares into amounts when the offer is
 * made, so the deal keeps those numbers even if the stock changes meanwhile. takeGift is a path of
 * its own for the givemoney event, which isOnOffer keeps out of the draw.
 */
#include "vesk/city/random_event_model.h"

#include <algorithm>

#include "base/random.h"
#include "base/text.h"
#include "sys/sys.h"
#include "vesk/castle/honor_model.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

constexpr int kMostTries = 19;
// Rolls of 55 to 100 win, which is 46 in 100.
constexpr int kLeastWinningRoll = 55;
constexpr Count kGiftBelowMoney = 100;
constexpr char kSource[] = "随机事件";

bool isGamble(const RandomEventConf& conf) {
  return conf.type == RandomEventType::gambling || conf.type == RandomEventType::gamblingone;
}

bool isOnceOnly(const RandomEventConf& conf) {
  using enum RandomEventType;
  constexpr RandomEventType kTypes[] = {gamblingone,   buyone,    chengben, kaicaimoney,
                                        kaicaicrystal, kaicaigas, mapview,  mapxingyun};
  return std::ranges::count(kTypes, conf.type) > 0;
}

// Only the first entry of the items is put into the text.
std::string withAmount(const std::string& text, const ItemCounts& items) {
  return items.empty() ? text : fillIn(text, items.begin()->second);
}

}  // namespace

int RandomEventModel::drawWait() {
  return random_.between(Sys::RandomTimeMin, Sys::RandomTimeOnce);
}

void RandomEventModel::startTimer() {
  // One time in three the first wait is 1 instead of a drawn one.
  due_ = playerData_.now() + (random_.between(1, 3) == 1 ? 1 : drawWait());
}

bool RandomEventModel::fires() {
  if (playerData_.now() < due_) return false;
  // Counted from now and not from the old due time, so a long pause brings one firing and no
  // backlog.
  due_ = playerData_.now() + drawWait();
  return true;
}

bool RandomEventModel::isOnOffer(const RandomEventConf& conf) const {
  const FlagRow* taken = findRow(playerData_.randomEvents, conf.id);
  // Having a row is not enough to bar an event: a lost gamblingone is saved with isHave false and
  // can be offered again.
  return conf.type != RandomEventType::givemoney && !(isOnceOnly(conf) && taken && taken->isHave);
}

EventOffer RandomEventModel::offerOf(const RandomEventConf& conf) const {
  const auto counts = [&](const ItemAmounts& amounts, bool areShares) {
    ItemCounts items;
    for (const auto& [id, amount] : amounts) {
      // In a gambling event an amount is a share of what the player holds: 0.5 of 301 gives 150
      // after rounding down. Elsewhere it is multiplied by 1.
      const auto whole = static_cast<double>(areShares ? playerData_.getItemNum(id) : 1);
      items[id] = static_cast<Count>(roundDown(amount * whole));
    }
    return items;
  };
  const bool areShares = conf.type == RandomEventType::gambling;
  return {&conf, counts(conf.cost, areShares), counts(conf.cost2, false),
          counts(conf.item, areShares)};
}

std::optional<EventOffer> RandomEventModel::getRandomevents() {
  if (!playerData_.player.wizard.isEnd) return {};
  std::vector<const RandomEventConf*> candidates;
  for (const RandomEventConf& conf : playerData_.tables().randomeventsConf) {
    if (isOnOffer(conf)) candidates.push_back(&conf);
  }
  if (candidates.empty()) return {};

  for (int tries = 0; tries < kMostTries; ++tries) {
    const RandomEventConf& conf = *random_.pick(candidates);
    // A probability of 0.25 passes on rolls 1 to 25. A failed roll costs one try and draws a new
    // event, whereas an unmet condition or stake below ends the whole firing.
    if (random_.between(1, 100) > roundDown(conf.probability * 100)) continue;
    if (!getItemEnough(playerData_, conf.Condition)) return {};
    EventOffer offer = offerOf(conf);
    if (isGamble(conf) && !getItemEnough(playerData_, offer.cost)) return {};
    return offer;
  }
  return {};
}

std::optional<EventOffer> RandomEventModel::takeGift() {
  const RandomEventConf* gift = playerData_.tables().randomeventsConf.find("givemoney");
  const bool isOnSecondMap = isHaveThisMap(playerData_, 1) && isHaveThisMap(playerData_, 2) &&
                             !isHaveThisMap(playerData_, 3);
  // The squad's own counts are copies, which may be from before its last battle.
  const bool hasTroops =
      std::ranges::any_of(playerData_.player.hero.member,
                          [&](const UnitStack& stack) { return playerData_.troopCount(stack.id); });
  if (!gift || wasGiftOffered_ || !isOnSecondMap || hasTroops ||
      playerData_.getItemNum("money") >= kGiftBelowMoney) {
    return {};
  }
  // Set by the offer itself, whether or not the player accepts it.
  wasGiftOffered_ = true;
  return offerOf(*gift);
}

Verdict RandomEventModel::buyRandomevents(const EventOffer& offer, const ItemCounts& price) {
  const RandomEventConf& conf = *offer.conf;
  if (!getItemEnough(playerData_, price)) return {false, conf.failDesc};

  SaveAction action(playerData_);
  const bool isTaken = !isGamble(conf) || random_.between(1, 100) >= kLeastWinningRoll;
  // A won gamble keeps the stake and adds the items, a lost one only spends the stake. Other
  // events both pay and receive.
  if (!isGamble(conf) || !isTaken) playerData_.spendItems(price, kSource);
  if (isTaken) playerData_.addItems(offer.item, kSource);

  if (conf.type == RandomEventType::gambling) honors_.addHonor("gamcrystalgamgas", 1);
  if (!isGamble(conf) || conf.id == "gambling") honors_.addHonor(conf.id, 1);
  const FlagRow* before = findRow(playerData_.randomEvents, conf.id);
  // Carries the old num over, or 0 without a row, so that only the flag changes.
  playerData_.sqliteUpdaterandomEvents(conf.id, before ? before->num : 0, isTaken);
  return {true, isTaken ? withAmount(conf.succDesc, offer.item) : withAmount(conf.failDesc, price)};
}

}  // namespace vesk
