#include "server/world.h"

namespace vesk::server {
namespace {

sql::Database open(const std::filesystem::path& file) {
  std::error_code missing;
  // Of which SQLite would say only that it cannot open it.
  if (std::filesystem::is_directory(file, missing)) {
    throw sql::Error(file.filename().string() + " is a folder");
  }
  const std::uintmax_t size = std::filesystem::file_size(file, missing);
  sql::Database database(file);
  // SQLite takes a file too short for its header for an empty one, and would write over it.
  if (auto pages = database.query("PRAGMA page_count");
      !missing && size > 0 && pages.next() && pages.integer(0) == 0) {
    throw sql::Error("the file is damaged: it is not empty but has no page");
  }
  // A write then waits for no disk, and a killed server still loses nothing that it answered.
  database.execute("PRAGMA journal_mode = WAL");
  database.execute("PRAGMA synchronous = NORMAL");
  database.execute("PRAGMA cache_size = -16000");
  // Found later, damage would fail one login after another without a word to the player.
  if (auto check = database.query("PRAGMA quick_check(1)"); check.next() && check.text(0) != "ok") {
    throw sql::Error("the file is damaged: " + check.text(0));
  }
  return database;
}

}  // namespace

World::World(const std::filesystem::path& file, std::vector<Robot> robots)
    : database_(open(file)), accounts_(database_), ladder_(database_), robots_(std::move(robots)) {
  sql::Transaction transaction(database_);
  for (std::int64_t id = 0; const Robot& robot : robots_) {
    ladder_.enter(
        {.id = --id, .nickname = robot.nickname, .power = robot.power, .fights = robot.fights});
  }
  transaction.commit();
}

}  // namespace vesk::server
