/*
 * Decides which technologies are offered and affordable, and carries out a purchase. Every answer
 * is worked out afresh from the tables and the player's rows, so nothing has to be refreshed after
 * a purchase or an undo. `buy` relies on `isBuy`, which in turn relies on `isShow` and `isOwned`.
 */
#include "vesk/technology/technology_model.h"

#include "base/text.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {

bool TechnologyModel::isOwned(std::string_view id) const {
  const FlagRow* row = findRow(playerData_.make, Id(id));
  return row && row->isHave;
}

bool TechnologyModel::isShow(std::string_view id) const {
  // A technology without conditions passes at once and is on offer from the start.
  return std::ranges::all_of(playerData_.tables().make.at(id).conditions,
                             [this](const Id& prerequisite) { return isOwned(prerequisite); });
}

Verdict TechnologyModel::isBuy(std::string_view id) const {
  // A refusal for missing prerequisites carries no tip.
  if (!isShow(id)) return {};
  Verdict verdict = canPay(playerData_, playerData_.tables().make.at(id).need);
  verdict.ok &= !isOwned(id);
  return verdict;
}

bool TechnologyModel::canBuyAny() const {
  return std::ranges::any_of(playerData_.tables().make,
                             [this](const TechnologyConf& conf) { return isBuy(conf.id).ok; });
}

std::vector<const TechnologyConf*> TechnologyModel::listed() const {
  std::vector<const TechnologyConf*> technologies;
  for (const TechnologyConf& conf : playerData_.tables().make) {
    if (isShow(conf.id) || isOwned(conf.id)) technologies.push_back(&conf);
  }
  std::ranges::stable_sort(technologies, {}, [this](const TechnologyConf* conf) {
    // False sorts before true, so owned ones go last, and the negated sortid puts higher numbers
    // first. Unowned 5 and 9 with an owned 20 come out as 9, 5, 20; equal ones keep the table's
    // order.
    return std::pair(isOwned(conf->id), -conf->sortid);
  });
  return technologies;
}

std::string TechnologyModel::barracksOpenedBy(std::string_view id) const {
  for (const Barracks& barracks : playerData_.tables().army) {
    for (const BarracksLevel& level : barracks.levels) {
      // Only the first required item counts, and the check for an empty list must precede
      // `front()`. The first match in table order wins.
      if (!level.needitemid.empty() && level.needitemid.front() == id) return barracks.name;
    }
  }
  return "";
}

Verdict TechnologyModel::buy(std::string_view id) {
  if (Verdict verdict = isBuy(id); !verdict) return verdict;
  const Tables& tables = playerData_.tables();
  const TechnologyConf& conf = tables.make.at(id);

  // The payment and the new technology belong to one action, so they are kept or undone together.
  SaveAction action(playerData_);
  playerData_.spendItems(conf.need, "科技中心");
  playerData_.sqliteUpdatePlayer();
  playerData_.sqliteUpdateMake(conf.id, true);
  // Undone when the file refused it, and the player was told; rows that wait are kept.
  if (!isKept(action.commit())) return {};
  const std::string news = fillIn(tables.words.TechnologyDesc, conf.name, barracksOpenedBy(id));
  bus_.fire<Vesk_Events::UpdateInfos>({news});
  return {true, news};
}

}  // namespace vesk
