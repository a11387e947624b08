#include "vesk/playerdata/save_file.h"

#include <iterator>
#include <utility>

#include "base/log.h"

namespace vesk {

// There may be room again by now.
SaveFile::~SaveFile() {
  if (leftOver_ == 0) return;
  due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(std::exchange(leftOver_, 0)), due_.end());
  openBatches_ = 0;
  isActionDue_ = true;
  flush();
}

void SaveFile::use(std::filesystem::path file) {
  path_ = std::move(file);
  dropUnstored();
  openBatches_ = 0;
}

void SaveFile::write(RowWrite row) {
  due_.push_back(std::move(row));
}

void SaveFile::queue(RowWrite row) {
  (openBatches_ > 0 ? batch_ : due_).push_back(std::move(row));
}

void SaveFile::endBatch() {
  if (openBatches_ == 0 || --openBatches_ > 0) return;
  std::move(batch_.begin(), batch_.end(), std::back_inserter(due_));
  batch_.clear();
}

void SaveFile::beginAction() {
  ++openActions_;
  isActionDue_ = true;
}

std::vector<RowWrite> SaveFile::dropUnstored() {
  std::vector<RowWrite> rows = std::exchange(due_, {});
  std::move(batch_.begin(), batch_.end(), std::back_inserter(rows));
  batch_.clear();
  leftOver_ = 0;
  return rows;
}

std::optional<StoreFailure> SaveFile::flush() {
  // An action that joined a batch has rows in it, so the rest of it waits for that batch too.
  if (openActions_ > 0 || (isActionDue_ && openBatches_ > 0)) return std::nullopt;
  const bool isActionDue = std::exchange(isActionDue_, false);
  if (due_.size() == leftOver_) return std::nullopt;
  if (path_.empty()) {
    due_.clear();
    leftOver_ = 0;
    return StoreFailure{"no save is loaded"};
  }

  // Rows that waited for the file were kept, and the game went on from them: they go first, whole,
  // in a transaction of their own, so that a refusal of what came later cannot take them with it.
  std::span<const RowWrite> rows(due_);
  std::optional<StoreFailure> failure;
  const auto note = [&](const std::vector<Refused>& refused) {
    for (const Refused& row : refused) {
      log_.error("save: dropped {}: {}", row.row->describe(), row.reason);
      failure = StoreFailure{row.reason, row.cause};
    }
  };
  try {
    if (leftOver_ > 0) {
      note(store(rows.first(leftOver_), true));
      // What came later was made from them, so it goes back with them.
      if (failure) {
        failure->undone = std::exchange(due_, {});
        leftOver_ = 0;
        return failure;
      }
      rows = rows.subspan(std::exchange(leftOver_, 0));
    }
    note(store(rows, isActionDue));
  } catch (const sql::Error& error) {
    // The file as a whole is locked, full or gone. Memory has moved on, so storing only what comes
    // later could keep a payment without its purchase: these rows go with the next write.
    log_.error("save: cannot write {}: {}", path_.string(), error.what());
    due_.erase(due_.begin(), due_.end() - static_cast<std::ptrdiff_t>(rows.size()));
    leftOver_ = due_.size();
    return StoreFailure{error.what(), error.cause};
  }
  // All or nothing, and something was refused: none of them is in the file.
  if (failure && isActionDue) failure->undone = std::vector<RowWrite>(rows.begin(), rows.end());
  due_.clear();
  return failure;
}

std::vector<SaveFile::Refused> SaveFile::store(std::span<const RowWrite> rows,
                                               bool allOrNothing) const {
  std::vector<Refused> left;
  left.reserve(rows.size());
  for (const RowWrite& row : rows) left.push_back({&row, {}});

  sql::Database database(path_);
  std::optional<sql::Transaction> transaction;
  for (int pass = 1; !left.empty(); ++pass) {
    if (!transaction) transaction.emplace(database);
    const std::size_t tried = left.size();
    left = runPass(database, left, pass);
    if (!allOrNothing || left.empty()) {
      transaction->commit();
      transaction.reset();
    }
    if (pass > 1 && left.size() == tried) break;
  }
  return left;
}

std::vector<SaveFile::Refused> SaveFile::runPass(sql::Database& database,
                                                 const std::vector<Refused>& rows, int pass) const {
  std::vector<Refused> refused;
  std::string results;
  for (const Refused& entry : rows) {
    results += " [" + entry.row->describe() + ": ";
    try {
      entry.row->applyTo(database);
      results += "ok]";
    } catch (const sql::Error& error) {
      if (!database.isInTransaction() || database.hasStorageFailed()) throw;
      if (const SaveTable& table = entry.row->table;
          table.isMadeLate && !table.existsIn(database)) {
        table.createIn(database);
      }
      results += error.what() + std::string("]");
      refused.push_back({entry.row, error.what(), error.cause});
    }
  }
  log_.print("save: pass {}:{}", pass, results);
  return refused;
}

}  // namespace vesk
