/*
 * Keeps a running counter per honor type and works out, from these or from occupied places, which
 * honors can be claimed. playerData_.honor holds two kinds of row: a counter under an honor's
 * type, and a claim under the honor's own id with its receive flag set. The state of an honor is
 * derived afresh on each call, and receiveHonor writes the claim row that turns Reached into
 * Claimed.
 */
#include "vesk/castle/honor_model.h"

#include <fmt/core.h>

#include <algorithm>
#include <tuple>

#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {

Count HonorModel::counter(std::string_view rowId) const {
  const CounterRow* row = findRow(playerData_.honor, rowId);
  return row ? row->num : 0;
}

void HonorModel::addHonor(const Id& type, Count amount) {
  const CounterRow* row = findRow(playerData_.honor, type);
  // A copy, because the test for crossed targets below needs the amount from before the update.
  const CounterRow old = row ? *row : CounterRow{};
  const Count total = type == "Commander" ? std::max(old.num, amount) : old.num + amount;
  playerData_.sqliteUpdateHonor(type, total, old.receive);

  const auto& honors = playerData_.tables().honorConf;
  // Going from 90 to 110 crosses a target of 100, and the next rise from 110 does not cross it
  // again. If one step crosses several targets, only the first in table order is announced.
  const auto crossed = std::ranges::find_if(honors, [&](const HonorConf& conf) {
    return conf.type == type && conf.conduct.num > old.num && conf.conduct.num <= total;
  });
  if (crossed != honors.end() && onReached) onReached(*crossed);
}

HonorModel::State HonorModel::honor(std::string_view id) const {
  // The claim is looked up first, so a claimed map honor stays claimed even when one of its places
  // is lost.
  if (const CounterRow* claim = findRow(playerData_.honor, id); claim && claim->receive) {
    return State::Claimed;
  }
  const HonorConf& conf = playerData_.tables().honorConf.at(id);
  const auto isHeld = [&](const auto& place) {
    return playerData_.isPlaceOccupied(place.second, place.first);
  };
  const bool reached = conf.isMapHonor() ? std::ranges::all_of(conf.conduct.places, isHeld)
                                         : counter(conf.type) >= conf.conduct.num;
  return reached ? State::Reached : State::Unreached;
}

bool HonorModel::isHaveHonorReceive() const {
  return std::ranges::any_of(playerData_.tables().honorConf, [&](const HonorConf& conf) {
    return honor(conf.id) == State::Reached;
  });
}

bool HonorModel::isShowHonor() const {
  return !playerData_.honor.empty();
}

std::vector<const HonorConf*> HonorModel::listed() const {
  std::vector<const HonorConf*> rows;
  for (const HonorConf& conf : playerData_.tables().honorConf) rows.push_back(&conf);
  // Honors of one rank stand by counter, and those of one counter by their target.
  std::ranges::sort(rows, {}, [](const HonorConf* conf) {
    // The id comes last to settle ties, since this sort does not keep equal rows in their former
    // order.
    return std::tie(conf->sortid, conf->type, conf->conduct.num, conf->id);
  });
  return rows;
}

std::string HonorModel::rewardText(const HonorConf& conf, std::string_view joint) const {
  std::string text;
  const Tables& tables = playerData_.tables();
  for (const auto& [item, amount] : conf.item) {
    text = tables.words.join(
        text, tables.words.join(tables.itemConf.at(item).name, fmt::format("{}{}", joint, amount)),
        Seam::Item);
  }
  return text;
}

std::string HonorModel::details(std::string_view id) const {
  const HonorConf& conf = playerData_.tables().honorConf.at(id);
  const bool isMap = conf.isMapHonor();
  // A map honor has no running counter: it reads 0/1 until receiveHonor stores 1 under its id.
  const std::string progress =
      fmt::format("{}/{}", counter(isMap ? conf.id : conf.type), isMap ? 1 : conf.conduct.num);
  return fmt::format("{}\n\n{}\n\n{}", conf.desc, rewardText(conf, "X"),
                     playerData_.tables().words.join(playerData_.tables().words.CurProgress,
                                                     progress, Seam::Label));
}

Verdict HonorModel::receiveHonor(std::string_view id) {
  // Only Reached passes, so an honor already claimed cannot pay its items a second time.
  if (honor(id) != State::Reached) return {};
  const HonorConf& conf = playerData_.tables().honorConf.at(id);
  const SaveAction action(playerData_);
  playerData_.sqliteUpdateHonor(conf.id, conf.isMapHonor() ? 1 : counter(conf.type), true);
  playerData_.addItems(conf.item, "战争城堡荣誉");
  playerData_.sqliteUpdatePlayer();
  return {true, rewardText(conf, " +")};
}

}  // namespace vesk
