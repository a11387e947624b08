#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/record.h"
#include "vesk/battle/sides_model.h"

// What the arena reads from the server and leaves there (docs/server.md). A reply may hold
// anything: what has the wrong type, or names nothing in the tables, is left out.
namespace vesk {

inline constexpr int kTopRanks = 5;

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

Rival readRival(const Tables& tables, const Record& reply);
// A text that is no army gives an empty one.
ArenaTeam readArenaTeam(const Tables& tables, std::string_view text);
std::string toJson(const ArenaTeam& team);

}  // namespace vesk
