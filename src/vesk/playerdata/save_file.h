#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "vesk/playerdata/save_schema.h"

namespace vesk {

class Log;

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
  void beginAction();
  void endAction() { --openActions_; }
  void dropUnstored();

  // Stores what is due. Gives the reason when something could not be stored.
  std::optional<std::string> flush();

 private:
  struct Refused {
    const RowWrite* row;
    std::string reason;
  };
  std::vector<Refused> store(const std::vector<RowWrite>& rows, bool allOrNothing) const;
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
