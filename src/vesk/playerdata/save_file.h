#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vesk/playerdata/save_schema.h"

namespace vesk {

class Log;

// What a flush could not store.
struct StoreFailure {
  std::string reason;
  sql::Cause cause = sql::Cause::Other;
  // Rows that were rolled back with an action, or with rows that waited: memory has to forget them.
  std::vector<RowWrite> undone;
};

// Decides when rows reach the file, and in which transaction. The file is open only while they are
// being stored.
class SaveFile {
 public:
  explicit SaveFile(const Log& log) : log_(log) {}
  ~SaveFile();

  // Writes go to this file from now on; with an empty path they go nowhere and fail.
  void use(std::filesystem::path file);
  const std::filesystem::path& path() const { return path_; }

  void write(RowWrite row);
  // Behind every direct write that comes before the batch ends; with no batch open, as `write`.
  void queue(RowWrite row);
  void beginBatch() { ++openBatches_; }
  void endBatch();
  bool isBatching() const { return openBatches_ > 0; }
  void beginAction();
  void endAction() { --openActions_; }
  bool isActing() const { return openActions_ > 0; }
  // Forgets every row that has not been stored, and gives them.
  std::vector<RowWrite> dropUnstored();

  // Rows are held back: by an open action or batch, or a file that was locked, full or read-only.
  bool isHolding() const { return !due_.empty() || !batch_.empty(); }
  // Stores what is due. Says why when something could not be stored.
  std::optional<StoreFailure> flush();

 private:
  struct Refused {
    const RowWrite* row;
    std::string reason;
    sql::Cause cause = sql::Cause::Other;
  };
  std::vector<Refused> store(std::span<const RowWrite> rows, bool allOrNothing) const;
  std::vector<Refused> runPass(sql::Database& database, const std::vector<Refused>& rows,
                               int pass) const;

  const Log& log_;
  std::filesystem::path path_;
  std::vector<RowWrite> due_;
  std::vector<RowWrite> batch_;
  int openBatches_ = 0;
  int openActions_ = 0;
  bool isActionDue_ = false;
  std::size_t leftOver_ = 0;  // rows of `due_` that an earlier flush could not get into the file
};

}  // namespace vesk
