// Preloaded into the shipped game by the kill test (LD_PRELOAD); never part of the game. It sees
// the SQLite calls of the game and of its own server, and minds only those on one save.

#include "faults/recorder/save_recorder.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "support/save_sql.h"

namespace vesk::test::recorder {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

struct Recorder {
  const std::string save = environment(kSave);
  const int log =
      ::open(environment(kLog).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  std::atomic<long> writesLeft = std::atol(environment(kDieAtWrite).c_str());  // 0: never dies
  std::atomic<bool> isLoaded = false;
  std::atomic<int> commits = 0;
  std::mutex writing;

  // One write a record, so that a kill leaves at most the last one cut short.
  void append(const std::string& text) {
    const std::lock_guard lock(writing);
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t wrote = ::write(log, text.data() + done, text.size() - done);
      if (wrote <= 0) std::abort();
      done += static_cast<std::size_t>(wrote);
    }
  }

  bool isSave(sqlite3* database) const {
    const char* name = sqlite3_db_filename(database, "main");
    return !save.empty() && name && save == name;
  }

  // The save itself or its journal.
  bool isSaveFile(int file) const {
    char name[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(file);
    const ssize_t size = ::readlink(link.c_str(), name, sizeof name);
    return size > 0 && std::string_view(name, static_cast<std::size_t>(size)).starts_with(save);
  }
};

Recorder& recorder() {
  static Recorder instance;
  return instance;
}

template <typename Function>
Function* next(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

std::string column(sqlite3_stmt* statement, int index) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
  return bytes
             ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, index)))
             : std::string();
}

// Every row of every table, as this connection sees them: inside a transaction, with its changes.
std::string contents(sqlite3* database, int (*step)(sqlite3_stmt*)) {
  const auto each = [&](const std::string& query, auto&& row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      std::abort();
    }
    int result = SQLITE_ROW;
    while ((result = step(statement)) == SQLITE_ROW) row(statement);
    if (result != SQLITE_DONE) std::abort();
    sqlite3_finalize(statement);
  };
  std::string text;
  std::vector<std::string> tables;
  each("SELECT name FROM sqlite_master WHERE type = 'table'",
       [&](sqlite3_stmt* statement) { tables.push_back(column(statement, 0)); });
  for (const std::string& table : tables) {
    each("SELECT * FROM " + table, [&](sqlite3_stmt* statement) {
      std::string row = column(statement, 0);
      for (int index = 1; index < sqlite3_column_count(statement); ++index) {
        row += "|" + column(statement, index);
      }
      text += lineOf(table, row) + "\n";
    });
  }
  return text;
}

}  // namespace
}  // namespace vesk::test::recorder

using namespace vesk::test::recorder;

extern "C" int sqlite3_step(sqlite3_stmt* statement) {
  static auto* const step = next<int(sqlite3_stmt*)>("sqlite3_step");
  Recorder& self = recorder();
  sqlite3* database = sqlite3_db_handle(statement);
  if (!self.isSave(database)) return step(statement);
  if (!self.isLoaded.exchange(true)) self.append("loaded\n");

  const char* query = sqlite3_sql(statement);
  if (!query || std::strcmp(query, "COMMIT") != 0 || sqlite3_get_autocommit(database)) {
    return step(statement);
  }
  const std::string number = std::to_string(++self.commits);
  self.append("commit " + number + "\n" + contents(database, step) + "end " + number + "\n");
  const int result = step(statement);
  if (result == SQLITE_DONE) self.append("done " + number + "\n");
  return result;
}

// SQLite writes its files with pwrite64 alone.
extern "C" ssize_t pwrite64(int file, const void* bytes, size_t size, off64_t at) {
  static auto* const write = next<ssize_t(int, const void*, size_t, off64_t)>("pwrite64");
  Recorder& self = recorder();
  if (self.writesLeft > 0 && self.isSaveFile(file) && --self.writesLeft == 0) {
    self.append("dying\n");
    std::raise(SIGKILL);
  }
  return write(file, bytes, size, at);
}
