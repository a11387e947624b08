#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace vesk::sql {

// What the player can do about a refusal: it names the file's state, or the row was refused.
enum class Cause { ReadOnly, Full, Locked, Other };

struct Error : std::runtime_error {
  explicit Error(const std::string& what, Cause cause = Cause::Other)
      : std::runtime_error(what), cause(cause) {}
  Cause cause;
};

using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

std::string libraryVersion();

// What stands at a database's name, seen before SQLite opens it. SQLite would say no more than that
// it cannot open it, and it takes a file of one byte for an empty database, whose journal and log
// beside it it deletes. A kill never leaves one, as SQLite writes whole pages.
struct FileCheck {
  enum Kind { Openable, IsFolder, NotAFile, OneByte, Refused };
  Kind kind = Openable;
  bool isNew = false;  // there was none: it has been made, unless it was refused
  int error = 0;       // the system's, when it was refused
};

// Makes a missing file, as SQLite would make it, through a link too; changes no other.
FileCheck checkFile(const std::filesystem::path& file);

// A prepared statement with its values bound: `for (auto rows = db.query(…); rows.next();)`.
class Statement {
 public:
  bool next();

  int columnCount() const;
  // Columns count from 0. A value of another type is converted as SQLite does.
  bool isNull(int column) const;
  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;

 private:
  friend class Database;
  explicit Statement(sqlite3_stmt* handle);

  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_;
};

// An open SQLite file, created when it is missing. Every failure throws Error.
class Database {
 public:
  explicit Database(const std::filesystem::path& file);

  Statement query(std::string_view sql, std::span<const Value> values);
  Statement query(std::string_view sql, std::initializer_list<Value> values = {}) {
    return query(sql, std::span(values.begin(), values.size()));
  }
  // Runs one statement to its end and gives the number of rows that it changed.
  int execute(std::string_view sql, std::span<const Value> values);
  int execute(std::string_view sql, std::initializer_list<Value> values = {}) {
    return execute(sql, std::span(values.begin(), values.size()));
  }
  // False after an error, such as a full disk, that made SQLite roll back by itself.
  bool isInTransaction() const;
  // Whether the last error was the file's (locked, full, read-only), and not the statement's.
  bool hasStorageFailed() const;
  // Whether closing the file's last connection folds the log of WAL mode into the file and deletes
  // it, as it does by default. Without, a file that was only read is left as it was.
  void setFoldsLogOnClose(bool folds);

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_;
};

// Rolls back unless it was committed.
class Transaction {
 public:
  explicit Transaction(Database& database);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  void commit();

 private:
  Database& database_;
  bool committed_ = false;
};

}  // namespace vesk::sql
