#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/sqlite.h"
#include "vesk/playerdata/player_state.h"

namespace vesk {

struct Tables;

// Why a file is not taken for a save, as the player is told it.
enum class Unreadable {
  Damaged,         // SQLite refuses it, or it fails SQLite's integrity check
  NotOurs,         // a database without the player table
  NoRecord,        // the player table holds no record
  BadRecord,       // a record's JSON cannot be read
  IsFolder,        // a folder stands at its name
  NotAFile,        // something else that is no file stands there
  NoPermission,    // the system does not let it be read
  CannotOpen,      // the system refuses it for another reason
  ReadOnlyFolder,  // there is none, and the folder does not let one be created
};

// `what()` says it for the log; `detail` is what SQLite, the system or the JSON reader said, if
// any.
struct UnreadableSave : std::runtime_error {
  UnreadableSave(Unreadable why, const std::string& what, std::string detail = {})
      : std::runtime_error(what), why(why), detail(std::move(detail)) {}
  Unreadable why;
  std::string detail;
};

// SQLite's refusal of a table: `what()` names the table, for the log; `said` is what SQLite said.
struct TableRefused : sql::Error {
  TableRefused(const std::string& table, const sql::Error& error)
      : sql::Error("table " + table + ": " + error.what(), error.cause), said(error.what()) {}
  std::string said;
};

// Both create the tables that the file lacks, but only after everything else has been read, so a
// file that they cannot read stays untouched. `readSave` takes only a missing or empty file for a
// new save, and refuses one that fails SQLite's integrity check; it throws UnreadableSave, or
// sql::Error for a file that is locked or that SQLite cannot read. `readFog` throws std::exception.
PlayerState readSave(const std::filesystem::path& file, const Tables& tables);
std::vector<FogRow> readFog(const std::filesystem::path& file, int mapid);

}  // namespace vesk
