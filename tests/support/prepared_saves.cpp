/*
 * Fills a save with the progress that one of three plans describes. prepareSave() hands out stock
 * and buildings, conquers the earlier maps, develops technologies and barracks from what those
 * maps gave, and then takes a share of the plan's own map. The squad is formed near the end, from
 * the units that developing has put in stock. The order matters, since these steps read what
 * earlier ones wrote to the save. dropAtSomePlace() separately records a sortie that stands at a
 * random place.
 */
#include "support/prepared_saves.h"

#include <algorithm>

#include "base/random.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/roam/place_state_model.h"
#include "vesk/wizard/guide_model.h"

namespace vesk::test {
namespace {

struct Plan {
  int map;
  double taken;  // the share of that map's places
  Count stock;   // of each resource
  int buildingLevel;
  const char* commander;
};
// The value of Progress is the index here, so the rows must keep the order of that enum.
constexpr Plan kPlans[] = {
    {2, 0, 300, 1, nullptr}, {3, 0.5, 8'000, 2, "Blake"}, {kLastMap, 0.8, 200'000, 5, "Robertson"}};

// An empty list of needs counts as held.
bool holds(const PlayerData& save, const ItemCounts& items) {
  return std::ranges::all_of(
      items, [&](const auto& need) { return save.getItemNum(need.first) >= need.second; });
}

// Occupies a place and takes what its chain gives.
void take(PlayerData& save, const MapRecord& map, const PortRecord& port) {
  save.sqliteUpdateMapPort(map.MapId, port.id, PlaceData::placeholder(), true);
  // A mine on maps 1 to 3 is entered with its yield, one on a later map with 0.
  if (const MineConf* mine = save.tables().mineralConf.find(port.id); mine && port.isMine()) {
    save.sqliteUpdateMineral(mine->id, map.MapId < 4 ? static_cast<int>(mine->yield) : 0);
  }
  // Remembering the ids ends a chain that leads back to itself. What a shop event lists is
  // skipped, and the walk goes on behind it.
  IdSet seen;
  for (const EventRecord* event = map.event.find(port.nooccupyevent);
       event && seen.insert(event->id).second; event = map.event.find(event->nextid)) {
    const bool sells = event->type == EventType::shop || event->type == EventType::ForeverShopplace;
    if (!sells) save.addItems(event->item, "prepared");
  }
}

// In an order that the places' conditions allow.
void conquer(PlayerData& save, const MapRecord& map, double share) {
  std::vector<const PortRecord*> left;
  for (const PortRecord& port : map.port) {
    const bool staysFree = port.type == PortType::Start || port.type == PortType::ToTransfer ||
                           port.type == PortType::WOW || port.type == PortType::Obstacle;
    if (!staysFree && port.nooccupyevent != "0") left.push_back(&port);
  }
  // The share is rounded down: half of 7 places makes 3.
  for (auto count = static_cast<int>(share * std::ssize(left)); count > 0; --count) {
    // Each round searches from the front again, because the place just taken may have met the
    // conditions of one passed over before.
    const auto next = std::ranges::find_if(left, [&](const PortRecord* port) {
      return areAllOccupied(save, map.MapId, port->portConditions) &&
             areAllOccupied(save, map.MapId, port->showConditions);
    });
    // When no remaining place is open, the map ends up with fewer places than the share asks for.
    if (next == left.end()) return;
    take(save, map, **next);
    left.erase(next);
  }
}

void clearFog(PlayerData& save, const MapRecord& map) {
  // The ids count from 1, so a map of 3 by 2 gets 1 to 6.
  for (int id = 1; id <= map.width() * map.height(); ++id) {
    save.sqliteUpdateMapInitDataAdd(map.MapId, {id, 2, 1, 4, 8});
  }
}

// Every technology and barracks level that the parts found so far allow.
void develop(PlayerData& save) {
  const Tables& tables = save.tables();
  for (const TechnologyConf& technology : tables.make) {
    if (holds(save, technology.need)) save.sqliteUpdateMake(technology.id, true);
  }
  // The level is the number of levels before the first that needs a technology not yet made. If
  // the third is barred, the result is 2. It is 0 while the items that reveal the barracks are not
  // held.
  const auto levelOf = [&](const Barracks& barracks) {
    const auto barred = std::ranges::find_if(barracks.levels, [&](const BarracksLevel& level) {
      return std::ranges::any_of(level.needitemid,
                                 [&](const Id& id) { return !save.make.contains(id); });
    });
    return holds(save, barracks.showItem) ? static_cast<int>(barred - barracks.levels.begin()) : 0;
  };
  // Each line is walked from its lowest barracks upwards, so those that have one below them are
  // skipped here. The walk advances only from a barracks at its top level to one that has reached
  // at least level 1. Only the barracks where it stops gets its units, filled to capacity.
  for (const Barracks& line : tables.army) {
    const Barracks* barracks = line.advancedUpperId.empty() ? &line : nullptr;
    while (barracks && levelOf(*barracks) > 0) {
      const Barracks* next = tables.army.find(barracks->advancedId);
      const bool advances =
          next && levelOf(*barracks) == barracks->topLevel() && levelOf(*next) > 0;
      save.sqliteUpdateMapGetArmy(barracks->id, levelOf(*barracks), !advances);
      if (!advances)
        save.sqliteUpdateMapGetArms(barracks->armsid, save.unitCapacity(barracks->armsid));
      barracks = advances ? next : nullptr;
    }
  }
}

void formSquad(PlayerData& save) {
  UnitStacks& squad = save.player.hero.member;
  for (const auto& [id, row] : save.arms) squad.push_back({id, row.num});
  // The strongest stacks come first, by number times blood: 10 units of 30 (300) go before 20 of
  // 10 (200). Equal stacks keep their order.
  std::ranges::stable_sort(squad, std::greater(), [&](const UnitStack& stack) {
    return stack.num * save.tables().arms.at(stack.id).blood;
  });
  // Taking the smaller size keeps a short squad from being padded with empty stacks.
  squad.resize(std::min<std::size_t>(squad.size(), save.squadSize()));
}

}  // namespace

void prepareSave(PlayerData& save, Progress progress) {
  const Plan& plan = kPlans[static_cast<int>(progress)];
  const Tables& tables = save.tables();
  const bool isLate = progress == Progress::Late;
  // A late save has the fog cleared on its own map too, while another plan for map 3 clears only
  // maps 1 and 2.
  const int clearMaps = isLate ? plan.map : plan.map - 1;
  for (int map = 1; map <= clearMaps; ++map) save.sqliteGetMap(map);

  SaveAction action(save);
  saveWizardStep(save, WizardStep::Finished);
  for (const char* id : {"money", "crystal", "gas"}) save.addItem(id, plan.stock);
  for (const Building& building : tables.basicConf) {
    save.sqliteUpdateBasic(building.id, std::min(plan.buildingLevel, building.topLevel()));
  }
  for (int map = 1; map < plan.map; ++map) conquer(save, tables.maps.at(map), 1);
  // This runs before the plan's own map is touched, so what is found there does not count towards
  // technologies or barracks.
  develop(save);
  conquer(save, tables.maps.at(plan.map), plan.taken);
  for (int map = 1; map <= clearMaps; ++map) clearFog(save, tables.maps.at(map));

  if (plan.commander) {
    save.sqliteUpdateCommander("Baldwin");
    save.sqliteUpdateCommander(plan.commander, true);
    save.player.blackshop = true;
    save.player.wizard.transferBtn = 2;
  }
  if (isLate) {
    for (const Talent& talent : tables.nebulamiracle) {
      save.addItem("stargem", talent.needNum);
      save.sqliteUpdateTalenttrees(talent.id, true);
    }
  }
  formSquad(save);
  save.player.mapid = plan.map;
  save.player.wizard.castleStep1Fini = true;
  save.sqliteUpdatePlayer();
}

void dropAtSomePlace(PlayerData& save, int mapId, Random& random) {
  const MapRecord& map = *save.tables().GetMapRes(mapId);
  // Draws cells until one has a place that is no obstacle, so the map must have at least one.
  for (;;) {
    const Cell cell{random.between(1, map.width()), random.between(1, map.height())};
    const PortRecord* port = map.portAt(cell);
    if (!port || port->type == PortType::Obstacle) continue;
    SortieState& temp = save.player.temp;
    temp.m_MapId = map.MapId;
    temp.m_HeroX = cell.x;
    temp.m_HeroY = cell.y;
    temp.hero = save.player.hero.member;
    // Only the sortie's stacks are filled up; the squad in `member` keeps its numbers.
    for (UnitStack& stack : temp.hero) stack.num = save.unitCapacity(stack.id);
    save.sqliteUpdatePlayer();
    return;
  }
}

}  // namespace vesk::test
