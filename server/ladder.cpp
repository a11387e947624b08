/*
 * Keeps a ranking in SQLite, with armies in a second table under the same ids. Reads of the ladder
 * go through select, which turns rows into Entrants. Rank is the row's integer key, so SQLite
 * numbers a newcomer, and recordFight reorders by rewriting keys within one transaction.
 */
#include "server/ladder.h"

#include <algorithm>

namespace vesk::server {
namespace {

constexpr std::int64_t kTop = 5;
constexpr std::int64_t kReach = 5;

std::optional<Entrant> first(std::vector<Entrant> entrants) {
  return entrants.empty() ? std::nullopt : std::optional(std::move(entrants.front()));
}

}  // namespace

Ladder::Ladder(sql::Database& database) : database_(database) {
  database_.execute(
      "CREATE TABLE IF NOT EXISTS ladder (rank INTEGER PRIMARY KEY, id INTEGER NOT NULL UNIQUE, "
      "nickname TEXT NOT NULL, power INTEGER NOT NULL, fights INTEGER NOT NULL)");
  // Apart from the ladder, whose rows stay small.
  database_.execute(
      "CREATE TABLE IF NOT EXISTS armies (id INTEGER PRIMARY KEY, army TEXT NOT NULL)");
}

// The insert names no rank, so SQLite gives one more than the highest: after 100 rows, 101.
// entrant.rank is ignored.
void Ladder::enter(const Entrant& entrant) {
  database_.execute(
      "INSERT INTO ladder (id, nickname, power, fights) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT (id) DO UPDATE SET nickname = ?2, power = ?3",
      {entrant.id, entrant.nickname, entrant.power, entrant.fights});
}

std::optional<Entrant> Ladder::find(std::int64_t id) {
  return first(select("id = ?", {id}));
}

std::optional<Entrant> Ladder::at(std::int64_t rank) {
  return first(select("rank = ?", {rank}));
}

std::vector<Entrant> Ladder::around(std::int64_t rank) {
  auto listed = select("rank <= ? ORDER BY rank", {kTop});
  // The lower bound is at least 6, so nobody is listed twice: rank 8 gives 6 to 13, not 3 to 13.
  const auto near = select("rank BETWEEN ? AND ? ORDER BY rank",
                           {std::max(kTop + 1, rank - kReach), rank + kReach});
  listed.insert(listed.end(), near.begin(), near.end());
  return listed;
}

void Ladder::recordFight(std::int64_t id, std::int64_t rivalId, bool won) {
  sql::Transaction transaction(database_);
  database_.execute("UPDATE ladder SET fights = fights + 1 WHERE id = ?", {id});
  // An id that is not on the ladder makes value() throw before the commit.
  const std::int64_t own = find(id).value().rank;
  const std::int64_t rival = find(rivalId).value().rank;
  if (won && rival < own) {
    const auto move = [&](std::int64_t from, std::int64_t to) {
      database_.execute("UPDATE ladder SET rank = ? WHERE rank = ?", {to, from});
    };
    // Ranks must be unique after every statement, so the rival waits at 0, which is below every
    // real rank. When 7 beats 3: 3 goes to 0, 7 to 3, 0 to 7.
    move(rival, 0);
    move(own, rival);
    move(0, own);
  }
  transaction.commit();
}

void Ladder::storeArmy(std::int64_t id, std::int64_t power, const std::string& army) {
  sql::Transaction transaction(database_);
  database_.execute("UPDATE ladder SET power = ? WHERE id = ?", {power, id});
  database_.execute("REPLACE INTO armies VALUES (?, ?)", {id, army});
  transaction.commit();
}

std::string Ladder::armyOf(std::int64_t id) {
  auto row = database_.query("SELECT army FROM armies WHERE id = ?", {id});
  return row.next() ? row.text(0) : "";
}

// The condition becomes part of the SQL, so it must be fixed text, with values bound to its marks.
// The column order must match Entrant's fields.
std::vector<Entrant> Ladder::select(const std::string& condition,
                                    std::initializer_list<sql::Value> values) {
  std::vector<Entrant> entrants;
  auto row = database_.query(
      "SELECT rank, id, nickname, power, fights FROM ladder WHERE " + condition, values);
  while (row.next()) {
    entrants.push_back(
        {row.integer(0), row.integer(1), row.text(2), row.integer(3), row.integer(4)});
  }
  return entrants;
}

}  // namespace vesk::server
