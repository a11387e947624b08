/*
 * Holds the rules for raising buildings and carries out the purchase. The saved level picks the
 * next level from the tables, which asks for a number of owned mines and for items. Both the list
 * and the upgrade check go through lacksMines, so a building short of mines is neither listed nor
 * upgradable. lvUp repeats the checks itself before it spends, saves and announces.
 */
#include "vesk/basic/basic_model.h"

#include "base/text.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {

int BasicModel::savedLevel(std::string_view id) const {
  const LevelRow* row = findRow(playerData_.basic, Id(id));
  return row ? row->lv : 0;
}

// Counts only mines with ishave set: if the next level needs 3, two owned mines are too few and
// three will do. A complete building has no next level and so lacks nothing, which keeps it in the
// list.
bool BasicModel::lacksMines(const Building& building) const {
  const BuildingLevel* next = building.levelAfter(savedLevel(building.id));
  const auto owned = std::ranges::count_if(playerData_.mineral,
                                           [](const auto& mine) { return mine.second.ishave; });
  return next && owned < next->needMineral;
}

Verdict BasicModel::isLvUp(std::string_view id) const {
  const Building& building = playerData_.tables().basicConf.at(id);
  const BuildingLevel* next = building.levelAfter(savedLevel(id));
  if (!next || lacksMines(building)) return {};
  return canPay(playerData_, next->item);
}

bool BasicModel::canLvUpAny() const {
  return std::ranges::any_of(playerData_.tables().basicConf,
                             [this](const Building& building) { return isLvUp(building.id).ok; });
}

std::vector<const Building*> BasicModel::listed() const {
  std::vector<const Building*> buildings;
  for (const Building& building : playerData_.tables().basicConf) {
    if (!lacksMines(building)) buildings.push_back(&building);
  }
  std::ranges::stable_sort(buildings, {}, [this](const Building* building) {
    // Buildings not yet built come first, as false sorts before true, and each group follows
    // sortid.
    return std::pair(savedLevel(building->id) > 0, building->sortid);
  });
  return buildings;
}

Verdict BasicModel::lvUp(std::string_view id) {
  const Words& words = playerData_.tables().words;
  const Building& building = playerData_.tables().basicConf.at(id);
  const int lv = savedLevel(id) + 1;
  const BuildingLevel& next = building.level(lv);
  // Asked before isLvUp, which refuses for the same reason but without a tip.
  if (lacksMines(building)) return {false, fillIn(words.NeedMineral, next.needMineral)};
  if (Verdict verdict = isLvUp(id); !verdict) return verdict;

  SaveAction action(playerData_);
  playerData_.spendItems(next.item, "基础建设");
  playerData_.sqliteUpdateBasic(building.id, lv, true);
  playerData_.sqliteUpdatePlayer();
  bus_.fire<Vesk_Events::UpdateInfos>(
      {words.join(building.name, words.join(words.BuildSuccess, next.desc))});
  return {true};
}

}  // namespace vesk
