#include "server/world.h"

namespace vesk::server {
namespace {

sql::Database open(const std::filesystem::path& file) {
  sql::Database database(file);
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
