/*
 * Fights battles without a scene, so that the bot can judge a place or a squad before it touches
 * anything. The fights of a place come from following its chain of events. forecast plays them in
 * order and carries the losses from one to the next, while bestUnits compares squads by single
 * battles against the map's next boss. Tries are seeded 0, 1, 2 and so on, so rival squads are
 * measured on the same seeds.
 */
#include "forecast.h"

#include <algorithm>

#include "base/random.h"
#include "vesk/battle/battle_model.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk::test {
namespace {

// From -1, for not scratching the monster, to 1, for beating it without a loss.
double margin(const Tables& tables, const BattleSide& squad, const MonsterRecord& monster) {
  constexpr int kTries = 3;
  double sum = 0;
  for (int seed = 0; seed < kTries; ++seed) {
    Battle battle(squad, monsterSide(tables, monster), seed);
    battle.fight();
    // A win with 0.6 of the squad left adds 0.6; a defeat that leaves the monster 0.3 adds -0.3.
    sum += strengthOf(battle.side(Camp::Own)) - strengthOf(battle.side(Camp::Enemy));
  }
  return sum / kTries;
}

// The weakest that still stands, or the strongest when all have fallen.
const MonsterRecord& nextBoss(const PlayerData& save, const MapRecord& map) {
  std::vector<std::pair<double, const MonsterRecord*>> bosses;
  for (const PortRecord& port : map.port) {
    if (const MonsterRecord* boss = bossOf(map, port)) {
      const double size = static_cast<double>(boss->blood) * boss->num;
      // Fallen bosses sort behind the standing ones, the largest first: sizes 8000 and 9000 become
      // 1e12 - 8000 and 1e12 - 9000, and the smaller key wins.
      bosses.emplace_back(save.isPlaceOccupied(map.MapId, port.id) ? 1e12 - size : size, boss);
    }
  }
  // The map must have at least one boss, since the minimum of an empty list is undefined.
  return *std::ranges::min(bosses).second;
}

}  // namespace

std::vector<const EventRecord*> chainOf(const MapRecord& map, const Id& first) {
  std::vector<const EventRecord*> chain;
  // Stops at an end event or at an id the map does not have; the chain must not loop.
  for (const EventRecord* event = map.event.find(first); event && event->type != EventType::end;
       event = map.event.find(event->nextid)) {
    chain.push_back(event);
  }
  return chain;
}

Fights fightsOf(const MapRecord& map, const PortRecord& port) {
  Fights fights;
  // Reads the event from before the place was taken, so the answer stays the same afterwards.
  for (const EventRecord* event : chainOf(map, port.nooccupyevent)) {
    if (event->type != EventType::battle) continue;
    fights.emplace_back();
    for (const Id& id : splitVariants(event->monsterid))
      fights.back().push_back(&map.monster.at(id));
  }
  return fights;
}

const MonsterRecord* bossOf(const MapRecord& map, const PortRecord& port) {
  for (const auto& variants : fightsOf(map, port)) {
    if (variants.front()->type == MonsterType::Boss) return variants.front();
  }
  return nullptr;
}

double strengthOf(const BattleSide& squad) {
  double left = 0;
  double full = 0;
  for (const BattleUnit& unit : squad) {
    // Weighted by hit points: 10 of 20 soldiers with 100 each and 5 of 5 with 200 each give 2000 /
    // 3000, or 0.67.
    left += unit.Blood * unit.NumCurr;
    full += unit.Blood * unit.NumMax;
  }
  return full > 0 ? left / full : 0;
}

Forecast forecast(const Tables& tables, const BattleSide& squad, const Fights& fights, int tries) {
  Forecast sum;
  for (int seed = 0; seed < tries; ++seed) {
    BattleSide side = squad;
    const auto wins = [&](const std::vector<const MonsterRecord*>& variants) {
      // The seed also picks the monster: four tries against three variants meet numbers 0, 1, 2
      // and 0.
      Battle battle(side, monsterSide(tables, *variants[seed % variants.size()]), seed);
      const bool isWin = battle.fight();
      for (std::size_t i = 0; i < side.size(); ++i) {
        // Losses stay for the next fight, and a unit cannot come out of a battle larger than it
        // went in.
        side[i].NumCurr = std::min(side[i].NumCurr, battle.side(Camp::Own)[i].NumCurr);
        side[i].setBlood(side[i].Blood);
      }
      return isWin;
    };
    // Stops at the first defeat, so the strength is then what that fight left. Without fights each
    // try counts as won.
    sum.wins += std::ranges::all_of(fights, wins);
    sum.strength += strengthOf(side);
  }
  return {sum.wins / tries, sum.strength / tries};
}

BattleSide presentSquad(const PlayerData& save) {
  // A fixed seed, so that two calls on the same save can be compared.
  Random random(1);
  return squadSide(save, random);
}

BattleSide fullSquad(const PlayerData& save, const std::vector<Id>& units) {
  const CommanderConf* commander = save.appointedCommander();
  ArenaTeam team{{}, initXingTu(save), commander ? commander->id : ""};
  for (const Id& unit : units) team.heros.push_back({unit, save.unitCapacity(unit)});
  Random random(1);
  return arenaSide(save, team, random);
}

std::vector<Id> bestUnits(const PlayerData& save, std::vector<Id> units, const MapRecord& map) {
  const MonsterRecord& boss = nextBoss(save, map);
  const auto size = std::min<std::size_t>(units.size(), save.squadSize());
  const auto chosen = [&] { return std::vector(units.begin(), units.begin() + size); };
  double best = margin(save.tables(), fullSquad(save, chosen()), boss);
  // Tries each reserve in each slot and keeps a swap only if it is strictly better. A unit that is
  // pushed out takes the reserve's index and is tried in the slots still to come. Three slots and
  // five units need 1 + 2 * 3 = 7 margins, not one for each possible squad.
  for (std::size_t reserve = size; reserve < units.size(); ++reserve) {
    for (std::size_t slot = size; slot-- > 0;) {
      std::swap(units[slot], units[reserve]);
      const double tried = margin(save.tables(), fullSquad(save, chosen()), boss);
      if (tried <= best) std::swap(units[slot], units[reserve]);
      best = std::max(best, tried);
    }
  }
  return chosen();
}

}  // namespace vesk::test
