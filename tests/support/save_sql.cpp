/*
 * Opens the save file anew for each query or statement, so that no connection stays behind between
 * calls. Reads by SQL go through rows, which flattens a result to text, and row, item and player
 * narrow that to one value. Refusals are triggers stored in the file itself, so they hold for the
 * game's connection too until they are dropped.
 */
#include "support/save_sql.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "base/files.h"
#include "base/sqlite.h"

namespace vesk::test {

std::vector<std::string> SaveSql::rows(const std::string& query) const {
  sql::Database database(file_);
  std::vector<std::string> result;
  for (auto found = database.query(query); found.next();) {
    std::string line = found.text(0);
    for (int column = 1; column < found.columnCount(); ++column) line += "|" + found.text(column);
    result.push_back(std::move(line));
  }
  return result;
}

std::string SaveSql::row(const std::string& query) const {
  // A second row fails the test, but the first is still returned and the test goes on.
  const auto found = rows(query);
  EXPECT_LE(found.size(), 1U) << query;
  return found.empty() ? "" : found.front();
}

void SaveSql::execute(const std::string& statement) const {
  sql::Database(file_).execute(statement);
}

void SaveSql::refuseWrites(const std::string& table) const {
  // A SQLite trigger takes a single event, hence two of them: for the table item, refuseINSERTitem
  // and refuseUPDATEitem. Deletes still pass.
  for (const char* change : {"INSERT", "UPDATE"}) {
    execute(
        fmt::format("CREATE TRIGGER refuse{0}{1} BEFORE {0} ON {1} "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                    change, table));
  }
}

void SaveSql::allowWrites(const std::string& table) const {
  for (const char* change : {"INSERT", "UPDATE"}) {
    execute(fmt::format("DROP TRIGGER refuse{}{}", change, table));
  }
}

std::vector<std::string> SaveSql::contents() const {
  std::vector<std::string> all;
  for (const auto& table : rows("SELECT name FROM sqlite_master WHERE type = 'table'")) {
    for (const auto& row : rows("SELECT * FROM " + table)) all.push_back(lineOf(table, row));
  }
  return all;
}

long long SaveSql::item(const std::string& id) const {
  const std::string count = row("SELECT num FROM item WHERE id = '" + id + "'");
  return count.empty() ? 0 : std::stoll(count);
}

std::string SaveSql::player(const std::string& path) const {
  return row("SELECT json_extract(value, '" + path + "') FROM player");
}

unsigned SaveSql::commits() const {
  // The "file change counter" of SQLite's header: four bytes at offset 24, big-endian.
  unsigned count = 0;
  // Bytes 0, 0, 1, 2 give 1 << 8 | 2 = 258. As unsigned char, a byte above 127 can't turn negative
  // and spoil the higher bits.
  for (const unsigned char byte : readFile(file_).value().substr(24, 4)) count = count << 8 | byte;
  return count;
}

}  // namespace vesk::test
