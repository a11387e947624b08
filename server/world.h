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

  // The robots come strongest first and are numbered from 1. Throws sql::Error, with
  // Cause::Locked where another server holds the file. A file that it refuses, as damaged or as
  // another program's, is left as it was, and so is what lies beside it.
  World(const std::filesystem::path& file, std::vector<Robot> robots);
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Accounts& accounts() { return accounts_; }
  Ladder& ladder() { return ladder_; }
  const Robot& robot(std::int64_t number) const { return robots_.at(number - 1); }
  // False where it lives in memory, and goes with the server.
  bool isKept() const { return hold_.descriptor >= 0; }

 private:
  // Keeps a second server off the file while this one serves it. The system lets go of it when
  // its holder dies, so a crash leaves nothing to clean up.
  struct Hold {
    explicit Hold(const std::filesystem::path& file);
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold();
    int descriptor = -1;
  };

  Hold hold_;  // taken first and let go last
  sql::Database database_;
  Accounts accounts_;
  Ladder ladder_;
  std::vector<Robot> robots_;
};

}  // namespace vesk::server
