#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/record.h"
#include "vesk/battle/sides_model.h"

// What the arena reads from the server and leaves there (docs/server.md). A reply may hold
// anything: what has the wrong type, or names nothing in the tables, is left out. A stack whose
// count is no troop count, as an older server let through, leaves no army to fight.
namespace vesk {

inline constexpr int kTopRanks = 5;

// A stack's count as armies carry it between games: a whole number up to a million.
inline bool isTroopCount(double num) {
  return num >= 0 && num <= 1e6 && num == std::floor(num);
}

struct RankEntry {
  std::int64_t rank = 0;
  std::string nickname;
  std::int64_t zhanli = 0;
};
using Ranking = std::vector<RankEntry>;  // best first

Ranking readRanking(const Record& reply);
// Those whom a player of this rank may fight.
Ranking challengeList(const Ranking& ranking, std::int64_t ownRank);

struct Rival {
  bool isRobot = false;
  std::int64_t id = 0;
  ArenaTeam team;
  std::int64_t zhandoucishu = 0;

  // How a victory names it.
  Record asBeaten() const { return {{isRobot ? "robotid" : "playerid", id}}; }
};

// Nothing where a count is no troop count.
std::optional<Rival> readRival(const Tables& tables, const Record& reply);
// A text that is no army gives an empty one; one with a count that is none gives nothing.
std::optional<ArenaTeam> readArenaTeam(const Tables& tables, std::string_view text);
std::string toJson(const ArenaTeam& team);

}  // namespace vesk
