#include "server/world.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vesk::server {
namespace {

// What Accounts and Ladder make. A file that holds anything else is another program's.
constexpr char kOwnNames[] = "'accounts', 'login_keys', 'keys_by_account', 'ladder', 'armies'";

// SQLite would say only that it cannot open it, or take a file of one byte for an empty one and
// delete the journal and the log beside it.
void checkBeforeOpening(const std::filesystem::path& file) {
  const sql::FileCheck check = sql::checkFile(file);
  switch (check.kind) {
    case sql::FileCheck::Openable:
      return;
    case sql::FileCheck::IsFolder:
      throw sql::Error(file.filename().string() + " is a folder");
    case sql::FileCheck::NotAFile:
      throw sql::Error(file.filename().string() + " is no file");
    case sql::FileCheck::OneByte:
      throw sql::Error("the file is damaged: it is not empty but has no page (1 B)");
    case sql::FileCheck::Refused:
      throw sql::Error("cannot open " + file.filename().string() + ": " +
                       std::strerror(check.error));
  }
}

// Judged before anything is written: setting the log's mode alone would change its header, and
// closing a file in that mode would fold its log into it.
sql::Database open(const std::filesystem::path& file) {
  // A log beside it may hold what a kill left. With none, reading a file in that mode makes an
  // empty one and its index, which closing takes away again.
  std::error_code unseen;
  const bool hasLog = std::filesystem::exists(file.string() + "-wal", unseen);
  sql::Database database(file);
  database.setFoldsLogOnClose(!hasLog);
  // Found later, damage would fail one login after another without a word to the player.
  if (auto check = database.query("PRAGMA quick_check(1)"); check.next() && check.text(0) != "ok") {
    throw sql::Error("the file is damaged: " + check.text(0));
  }
  // SQLite's own, as the index of a unique column, are named sqlite_…; an empty file, or one
  // that a kill cut off before its first table, is new.
  if (auto other =
          database.query(std::string("SELECT type, name FROM sqlite_schema WHERE name "
                                     "NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name NOT IN (") +
                         kOwnNames + ")");
      other.next()) {
    throw sql::Error("it is no file of this server: it holds the " + other.text(0) + " " +
                     other.text(1) + ", which the server never made");
  }
  database.setFoldsLogOnClose(true);
  // A write then waits for no disk, and a killed server still loses nothing that it answered.
  database.execute("PRAGMA journal_mode = WAL");
  database.execute("PRAGMA synchronous = NORMAL");
  database.execute("PRAGMA cache_size = -16000");
  return database;
}

}  // namespace

World::Hold::Hold(const std::filesystem::path& file) {
  if (file == kInMemory) return;
  checkBeforeOpening(file);
  descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
  const int error = errno;
  if (descriptor >= 0) ::close(std::exchange(descriptor, -1));
  if (error == EWOULDBLOCK) {
    throw sql::Error("another server already serves this folder: a vesk-server, or a game's own",
                     sql::Cause::Locked);
  }
  throw sql::Error("cannot open " + file.filename().string() + ": " + std::strerror(error));
}

// Only once SQLite has closed the file: closing another descriptor of it would take SQLite's own
// locks away.
World::Hold::~Hold() {
  if (descriptor >= 0) ::close(descriptor);
}

World::World(const std::filesystem::path& file, std::vector<Robot> robots)
    : hold_(file),
      database_(open(file)),
      accounts_(database_),
      ladder_(database_),
      robots_(std::move(robots)) {
  sql::Transaction transaction(database_);
  for (std::int64_t id = 0; const Robot& robot : robots_) {
    ladder_.enter(
        {.id = --id, .nickname = robot.nickname, .power = robot.power, .fights = robot.fights});
  }
  transaction.commit();
}

}  // namespace vesk::server
