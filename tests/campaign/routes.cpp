/*
 * Finds the cheapest ways across a planet with Dijkstra's algorithm, all of them in the
 * constructor. A cell costs one step, plus a detour for what stands on it. reached_ keeps the best
 * arrival at each cell and entered_ the step onto each place; to follows these back to the start.
 */
#include "routes.h"

#include <algorithm>
#include <set>

#include "vesk/playerdata/player_data.h"
#include "vesk/roam/place_state_model.h"

namespace vesk::test {
namespace {

// A way round a wanderer is preferred while it is less than 25 steps longer.
constexpr int kWandererDetour = 25;
constexpr int kScreenDetour = 3;

bool isWall(const PlayerData& save, const MapRecord& map, const PortRecord& port) {
  return port.type == PortType::Obstacle &&
         (port.hideConditions.empty() || !areAllOccupied(save, map.MapId, port.hideConditions));
}

int detourOf(const PlayerData& save, const MapRecord& map, const PortRecord& port) {
  if (port.type == PortType::WOW) return kWandererDetour;
  const bool isDone = save.isPlaceOccupied(map.MapId, port.id) && port.occupyevent == "0";
  return isDone || port.type == PortType::Obstacle ? 0 : kScreenDetour;
}

std::optional<Cell> jumpOf(const PlayerData& save, const MapRecord& map, const PortRecord& port) {
  // The beacon leads back only on the map it was set on, and a pad works only once it is taken and
  // its conditions are met.
  const auto& back = save.player.temp.ToTransfer;
  if (port.type == PortType::ToTransfer && back && back->m_MapId == map.MapId) {
    return Cell{back->m_HeroX, back->m_HeroY};
  }
  if (port.type == PortType::deliverytoport && save.isPlaceOccupied(map.MapId, port.id) &&
      areAllOccupied(save, map.MapId, port.portConditions)) {
    return map.cellOf(map.event.at(port.occupyevent).triggleitem);
  }
  return {};
}

}  // namespace

Routes::Routes(const PlayerData& save, const MapRecord& map, Cell from) : map_(map) {
  std::set<std::tuple<int, int, int>> open;  // cost, column, row
  const auto arrive = [&](Cell cell, Arrival arrival) {
    const auto [known, isNew] = reached_.try_emplace(map.cellNumber(cell), arrival);
    // An entry in open that has since been bettered does no harm: what it leads to costs more and
    // is turned away here.
    if (!isNew && known->second.cost <= arrival.cost) return;
    known->second = arrival;
    open.emplace(arrival.cost, cell.x, cell.y);
  };
  arrive(from, {});
  while (!open.empty()) {
    const auto [cost, x, y] = open.extract(open.begin()).value();
    for (const Cell next : {Cell{x + 1, y}, Cell{x - 1, y}, Cell{x, y + 1}, Cell{x, y - 1}}) {
      const PortRecord* port = map.portAt(next);
      if (!map.contains(next) || (port && isWall(save, map, *port))) continue;
      Arrival arrival{cost + 1, Step{{x, y}, next}};
      if (port) {
        // Stored before the detour is added, so a place's own detour does not count when it is the
        // target. Cells come up in order of cost, so the first arrival is the cheapest.
        entered_.try_emplace(port->id, arrival);
        if (port->type == PortType::Start) continue;
        arrival.cost += detourOf(save, map, *port);
        if (const auto target = jumpOf(save, map, *port)) {
          // The landing cell remembers the step onto the pad, so that to finds the cell before the
          // pad next.
          arrive(*target, {arrival.cost, Step{{x, y}, next, true}});
          // Nobody stays on the beacon, whereas a pad can also be walked across without jumping.
          if (port->type == PortType::ToTransfer) continue;
        }
      }
      arrive(next, arrival);
    }
  }
}

std::optional<int> Routes::cost(const PortRecord& port) const {
  const Arrival* arrival = findRow(entered_, port.id);
  return arrival ? std::optional(arrival->cost) : std::nullopt;
}

std::vector<Step> Routes::to(const PortRecord& port) const {
  std::vector<Step> steps;
  // Throws for a place that cannot be reached, so cost has to be asked first. The start cell has
  // no step, which ends the loop.
  for (auto step = entered_.at(port.id).by; step;
       step = reached_.at(map_.cellNumber(step->from)).by) {
    steps.push_back(*step);
  }
  std::ranges::reverse(steps);
  return steps;
}

}  // namespace vesk::test
