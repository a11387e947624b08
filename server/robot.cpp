#include "server/robot.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "vesk/edit/tables.h"
#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk::server {
namespace {

// Robots are graded by strength, a squad's hit points times its damage a second. That grows with
// the square of its numbers, and foretells a fight better than the power rating does.
constexpr int kRobots = 100;
constexpr double kWeakest = 150'000;  // a fifth of the squad that finds the first stargem
constexpr int kFinishedTroops = 55;   // so many of the best unit type match a finished army
constexpr int kLeastTroops = 40;      // a robot's best type would need this many on its own
constexpr std::size_t kChoice = 9;    // the next weaker types, from which the others are drawn

// One soldier.
struct Unit {
  Id id;
  double blood = 0;
  double power = 0;

  double strengthOf(int troops) const { return power * troops * troops; }
};

std::vector<Unit> unitsByPower(const Tables& tables) {
  std::vector<Unit> units;
  for (const UnitType& type : tables.arms) {
    units.push_back({type.id, static_cast<double>(type.blood),
                     static_cast<double>(calcPower(tables, {{type.id, 1}}))});
  }
  std::ranges::stable_sort(units, std::greater{}, &Unit::power);
  return units;
}

UnitStacks makeSquad(const std::vector<Unit>& units, double strength, std::size_t size,
                     Random& random) {
  const auto best = std::find_if(units.begin(), units.end() - 1, [&](const Unit& unit) {
    return unit.strengthOf(kLeastTroops) <= strength;
  });
  std::vector<Unit> squad(best, best + std::min<std::ptrdiff_t>(kChoice + 1, units.end() - best));
  while (squad.size() > size) {
    squad.erase(squad.begin() + random.between(1, static_cast<int>(squad.size()) - 1));
  }

  // Weaker types come in greater numbers, as in a player's squad.
  std::vector<double> shares;
  double blood = 0;
  double damage = 0;
  for (const Unit& unit : squad) {
    shares.push_back(std::min(std::pow(best->power / unit.power, 0.2), 2.5) *
                     random.real(0.85, 1.15));
    blood += shares.back() * unit.blood;
    damage += shares.back() * unit.power / unit.blood;
  }
  const double troops = std::sqrt(strength / (blood * damage));
  UnitStacks stacks;
  for (std::size_t i = 0; i < squad.size(); ++i) {
    stacks.push_back({squad[i].id, static_cast<int>(std::ceil(shares[i] * troops))});
  }
  return stacks;
}

}  // namespace

std::vector<Robot> makeRobots(const Tables& tables, const std::vector<std::string>& names) {
  const std::vector<Unit> units = unitsByPower(tables);
  const double strongest = units.at(0).strengthOf(kFinishedTroops);
  Random random(1);
  std::vector<std::string> unused;
  std::vector<Robot> robots;
  for (int step = 0; step < kRobots; ++step) {
    const double strength = kWeakest * std::pow(strongest / kWeakest, step / (kRobots - 1.));
    const std::size_t size = std::min<std::size_t>(2 + step / 8, Robot::kSlots);
    UnitStacks stacks = makeSquad(units, strength, size, random);

    if (unused.empty()) unused = names;
    const std::string name = random.pick(unused);
    std::erase(unused, name);
    robots.push_back({name, stacks, calcPower(tables, stacks), 3 * step + random.between(1, 30)});
  }
  std::ranges::reverse(robots);
  return robots;
}

}  // namespace vesk::server
