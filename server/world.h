#pragma once

#include <filesystem>
#include <vector>

#include "base/sqlite.h"
#include "server/accounts.h"
#include "server/ladder.h"
#include "server/robot.h"

namespace vesk::server {

// All that the account and logic servers know, in one SQLite file.
class World {
 public:
  static constexpr char kFileName[] = "server.sqlite";
  static constexpr char kInMemory[] = ":memory:";

  // The robots come strongest first and are numbered from 1. Throws sql::Error.
  World(const std::filesystem::path& file, std::vector<Robot> robots);
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Accounts& accounts() { return accounts_; }
  Ladder& ladder() { return ladder_; }
  const Robot& robot(std::int64_t number) const { return robots_.at(number - 1); }

 private:
  sql::Database database_;
  Accounts accounts_;
  Ladder ladder_;
  std::vector<Robot> robots_;
};

}  // namespace vesk::server
