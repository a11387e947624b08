#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vesk::test {

// A save as any other SQLite client sees it. The file is open only during a call.
class SaveSql {
 public:
  explicit SaveSql(std::filesystem::path file) : file_(std::move(file)) {}

  // Each row with its columns joined by "|", as the sqlite3 shell prints it: "crystal|10".
  std::vector<std::string> rows(const std::string& query) const;
  // The only row; "" when there is none.
  std::string row(const std::string& query) const;
  void execute(const std::string& statement) const;

  // The stored count; 0 without a row.
  long long item(const std::string& id) const;
  // A value of the player record by its JSON path, such as "$.hero.member"; "" when it is absent.
  std::string player(const std::string& path) const;

  // How many transactions have changed the file so far.
  unsigned commits() const;

 private:
  std::filesystem::path file_;
};

}  // namespace vesk::test
