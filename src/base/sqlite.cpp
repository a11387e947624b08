/*
 * Wraps SQLite's C interface so that handles free themselves and failures arrive as Error, with a
 * Cause that the player can act on. Database::query() prepares and binds, Statement::next() steps
 * through the rows, and execute() does both to the end. The error details live in the connection
 * and the next call on it may overwrite them, so lastError() has to run straight after the failing
 * call. Transaction is built on execute() alone, while checkFile() asks the file system and not
 * SQLite.
 */
#include "base/sqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vesk::sql {
namespace {

// SQLITE_TRANSIENT makes SQLite copy the text, since the caller's values may be gone before the
// statement is stepped. An empty variant falls through to NULL.
int bindValue(sqlite3_stmt* statement, int index, const Value& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) {
    return sqlite3_bind_int64(statement, index, *whole);
  }
  if (const auto* real = std::get_if<double>(&value)) {
    return sqlite3_bind_double(statement, index, *real);
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
  }
  return sqlite3_bind_null(statement, index);
}

// The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, is 2 * 256 + 5
// and so counts as SQLITE_BUSY, 5.
Cause causeOf(int result) {
  switch (result & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return Cause::ReadOnly;
    case SQLITE_FULL:
      return Cause::Full;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Cause::Locked;
    default:
      return Cause::Other;
  }
}

bool isFullDisk(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool isRefused(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

Error lastError(sqlite3* database) {
  const int result = sqlite3_extended_errcode(database);
  Cause cause = causeOf(result);
  // SQLite calls only ENOSPC a full disk; a quota or a size limit is as full to the player. The
  // file keeps its last error where SQLite's own record of it has been overwritten. A journal
  // that the folder won't let SQLite delete, once it has rolled back what a kill left, is an I/O
  // error to SQLite and a read-only folder to the player.
  if ((result & 0xff) == SQLITE_IOERR) {
    // Stays 0, which matches no error below, if SQLite can't tell.
    int fileError = 0;
    sqlite3_file_control(database, "main", SQLITE_FCNTL_LAST_ERRNO, &fileError);
    const int systemError = sqlite3_system_errno(database);
    if (isFullDisk(systemError) || isFullDisk(fileError)) {
      cause = Cause::Full;
    } else if (isRefused(systemError)) {
      cause = Cause::ReadOnly;
    }
  }
  return Error(sqlite3_errmsg(database), cause);
}

}  // namespace

std::string libraryVersion() {
  return sqlite3_libversion();
}

// To be called before this process opens the file with SQLite: on POSIX systems, closing any
// descriptor of a file drops the locks that the process holds on it.
FileCheck checkFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  const bool isNew = status.type() == fs::file_type::not_found;
  // A missing file may set `error` as well, so `isNew` has to be ruled out first.
  if (!isNew && error) return {FileCheck::Refused, false, error.value()};
  if (fs::is_directory(status)) return {FileCheck::IsFolder};
  // Settled before open(), which would wait for a writer on a named pipe.
  if (!isNew && !fs::is_regular_file(status)) return {FileCheck::NotAFile};
  const int handle = isNew ? ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)
                           : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return {FileCheck::Refused, isNew, errno};
  struct stat opened {};
  const bool isOneByte = ::fstat(handle, &opened) == 0 && opened.st_size == 1;
  ::close(handle);
  return {isOneByte ? FileCheck::OneByte : FileCheck::Openable, isNew};
}

Statement::Statement(sqlite3_stmt* handle) : handle_(handle, sqlite3_finalize) {}

// Gives true while there is a row to read and false at the end. Stop at false: a further step
// would run the statement again from the start.
bool Statement::next() {
  const int result = sqlite3_step(handle_.get());
  if (result != SQLITE_ROW && result != SQLITE_DONE) {
    throw lastError(sqlite3_db_handle(handle_.get()));
  }
  return result == SQLITE_ROW;
}

int Statement::columnCount() const {
  return sqlite3_column_count(handle_.get());
}

// Ask this before reading the value: once SQLite has converted a column, its reported type is
// undefined.
bool Statement::isNull(int column) const {
  return sqlite3_column_type(handle_.get(), column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const {
  return sqlite3_column_int64(handle_.get(), column);
}

double Statement::real(int column) const {
  return sqlite3_column_double(handle_.get(), column);
}

// The text has to be fetched before its size, because the fetch may convert the value and the size
// is then that of the UTF-8 form. Using the size keeps zero bytes inside the text. NULL gives an
// empty string, so only isNull() tells the two apart.
std::string Statement::text(int column) const {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), column));
  if (!bytes) return {};
  return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(handle_.get(), column))};
}

// sqlite3_close_v2 puts off the real closing until the last statement is finalized, so a Statement
// may outlive its Database.
Database::Database(const std::filesystem::path& file) : handle_(nullptr, sqlite3_close_v2) {
  sqlite3* handle = nullptr;
  const int result = sqlite3_open(file.c_str(), &handle);
  // SQLite usually hands out a handle even when opening fails; owning it before the throw gets it
  // closed.
  handle_.reset(handle);
  if (result != SQLITE_OK) throw Error(sqlite3_errstr(result), causeOf(result));
}

// Prepares only the first statement in `sql`. Parameters count from 1; those without a value stay
// NULL, and a value too many is an error.
Statement Database::query(std::string_view sql, std::span<const Value> values) {
  sqlite3_stmt* handle = nullptr;
  int result =
      sqlite3_prepare_v2(handle_.get(), sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
  // Owns the handle before anything is bound, so that the throw below finalizes it.
  Statement statement(handle);
  for (std::size_t i = 0; i < values.size() && result == SQLITE_OK; ++i) {
    result = bindValue(handle, static_cast<int>(i + 1), values[i]);
  }
  if (result != SQLITE_OK) throw lastError(handle_.get());
  return statement;
}

// The count is that of the last INSERT, UPDATE or DELETE; a statement of another kind, such as
// BEGIN, leaves the earlier count standing.
int Database::execute(std::string_view sql, std::span<const Value> values) {
  for (Statement statement = query(sql, values); statement.next();) {
  }
  return sqlite3_changes(handle_.get());
}

// SQLite's option switches the folding off, hence the inverted value.
void Database::setFoldsLogOnClose(bool folds) {
  sqlite3_db_config(handle_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, folds ? 0 : 1, nullptr);
}

// Autocommit is off exactly between BEGIN and the end of the transaction.
bool Database::isInTransaction() const {
  return sqlite3_get_autocommit(handle_.get()) == 0;
}

bool Database::hasStorageFailed() const {
  const int code = sqlite3_errcode(handle_.get());
  return code == SQLITE_BUSY || code == SQLITE_FULL || code == SQLITE_IOERR ||
         code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_NOMEM;
}

// IMMEDIATE takes the write lock at once, so a locked file is refused here and not halfway through
// the work. If this throws, the destructor doesn't run and nothing is rolled back.
Transaction::Transaction(Database& database) : database_(database) {
  database_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (committed_) return;
  try {
    database_.execute("ROLLBACK");
  } catch (const Error&) {
    // After a full disk or an I/O error SQLite has rolled back by itself.
  }
}

void Transaction::commit() {
  database_.execute("COMMIT");
  // Set only after COMMIT has succeeded; if it throws, for instance on a busy file, the destructor
  // still rolls back.
  committed_ = true;
}

}  // namespace vesk::sql
