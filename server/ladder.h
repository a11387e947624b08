#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/sqlite.h"

namespace vesk::server {

struct Entrant {
  std::int64_t rank = 0;
  std::int64_t id = 0;  // a player's id, or a robot's number negated
  std::string nickname;
  std::int64_t power = 0;
  std::int64_t fights = 0;

  bool isRobot() const { return id < 0; }
};

// The arena's ranks, from 1 without a gap. A rank is the key of its row and a win swaps two rows,
// so no request costs more with many players than with few.
class Ladder {
 public:
  explicit Ladder(sql::Database& database);

  // Puts a newcomer at the bottom. One who is already there keeps rank and fights.
  void enter(const Entrant& entrant);

  std::optional<Entrant> find(std::int64_t id);
  std::optional<Entrant> at(std::int64_t rank);
  // The top five, and five ranks to either side of this one; best first.
  std::vector<Entrant> around(std::int64_t rank);

  // Counts the fight; a win over a better rank swaps the two.
  void recordFight(std::int64_t id, std::int64_t rivalId, bool won);

  void storeArmy(std::int64_t id, std::int64_t power, const std::string& army);
  std::string armyOf(std::int64_t id);  // empty before the first upload

 private:
  std::vector<Entrant> select(const std::string& condition,
                              std::initializer_list<sql::Value> values);

  sql::Database& database_;
};

}  // namespace vesk::server
