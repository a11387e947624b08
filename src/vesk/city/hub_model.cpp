/*
 * Works out what the hub shows from the player data, the tables and Sys. Each question about a dot
 * goes to the model of that section, built on the spot, so no answer is kept between calls. The
 * one thing set here is the flag in Sys that marks the new-map dialogue as shown.
 */
#include "vesk/city/hub_model.h"

#include <algorithm>

#include "sys/sys.h"
#include "vesk/army/army_model.h"
#include "vesk/basic/basic_model.h"
#include "vesk/blackshop/blackshop_model.h"
#include "vesk/captain/captain_model.h"
#include "vesk/castle/honor_model.h"
#include "vesk/city/mining_model.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/technology/technology_model.h"

namespace vesk {

std::vector<Section> HubModel::sections() const {
  using enum Section;
  std::vector<Section> shown{Basic, Blackshop, Technology, Army, Captain};
  std::erase_if(shown, [this](Section section) { return !isShown(section); });
  return shown;
}

bool HubModel::isShown(Section section) const {
  if (section == Section::Blackshop) return playerData_.player.blackshop;
  if (section == Section::Army) {
    const LevelRow* food = findRow(playerData_.basic, "food");
    return food && food->ishave;
  }
  // The guide teaches mining first.
  if (section == Section::Technology && sys_.isTutorialLocked() && hasMiningDot()) return false;
  // One of each listed item is enough, whatever amount the table names, and nothing is spent. A
  // section with an empty list is shown.
  return std::ranges::all_of(
      playerData_.tables().cityConf.at(idOf(section)).consume,
      [this](const auto& pass) { return playerData_.getItemNum(pass.first) >= 1; });
}

bool HubModel::isShowBlink_Port(Section section) const {
  switch (section) {
    case Section::Basic:
      return BasicModel(playerData_, bus_).canLvUpAny();
    case Section::Blackshop:
      return BlackshopModel(playerData_, bus_).hasUnseenGoods();
    case Section::Technology:
      return TechnologyModel(playerData_, bus_).canBuyAny();
    case Section::Army:
      return ArmyModel(playerData_, bus_).canImproveAny();
    case Section::Captain:
      break;
  }
  // Captain leaves the switch and is answered here, so that each path returns a value.
  return CaptainModel(playerData_, bus_).canSignAny();
}

bool HubModel::hasFortressDot() const {
  // The last test compares amounts, despite the name of the field: with 3 stored and 5 star gems
  // held there is a dot, and with 5 and 5 there is none.
  return CaptainModel(playerData_, bus_).isAsACaptain() ||
         HonorModel(playerData_).isHaveHonorReceive() ||
         playerData_.isShowTalenttreesblink_portFlag != playerData_.getItemNum("stargem");
}

bool HubModel::hasMiningDot() const {
  const MiningModel mining(playerData_, sys_);
  return mining.isFull(mining.stock()) ||
         std::ranges::any_of(mining.listed(),
                             [&](const MineConf* mine) { return mining.isNew(*mine); });
}

bool HubModel::isShowCityItem(std::string_view id) const {
  const ItemConf* conf = playerData_.tables().itemConf.find(id);
  if (!conf || !conf->isShowCity) return false;
  // These three are listed even at 0, and return before the row is needed.
  if (id == "money" || id == "crystal" || id == "gas") return true;
  // The row must exist. It does for listedItems, which takes its ids from the same inventory.
  const ItemRow& row = *findRow(playerData_.item, id);
  return row.isShowCity && row.num > 0;
}

std::vector<Id> HubModel::listedItems() const {
  std::vector<Id> ids{"diamond"};
  for (const auto& [id, row] : playerData_.item) {
    if (id != "diamond" && isShowCityItem(id)) ids.push_back(id);
  }
  // Sorts behind the diamond by length of id, with crystal first among equals: gas, money,
  // crystal. Ids that still tie keep their inventory order.
  std::ranges::stable_sort(ids.begin() + 1, ids.end(), {},
                           [](const Id& id) { return std::pair(id.size(), id != "crystal"); });
  return ids;
}

std::string HubModel::takeNewMapDialogue() {
  const int next = playerData_.player.mapid;
  if (next < 2 || isHaveThisMap(playerData_, next) || sys_.isshowcitymapdialogue) return {};
  sys_.isshowcitymapdialogue = true;
  // The dialogue belongs to the map just won: with mapid 4 it is that of map 3. The flag is
  // already set, so a map without a record is not asked for again.
  const MapRecord* won = playerData_.tables().GetMapRes(next - 1);
  return won ? won->dialogue : "";
}

}  // namespace vesk
