#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::test {

// A row on one line: its table, a space, and its columns as `SaveSql::rows` joins them, with
// backslashes and line breaks escaped.
inline std::string lineOf(std::string_view table, std::string_view row) {
  std::string line(table);
  line += ' ';
  for (const char c : row) {
    if (c == '\\' || c == '\n') line += '\\';
    line += c == '\n' ? 'n' : c;
  }
  return line;
}

// A save as any other SQLite client sees it. The file is open only during a call.
class SaveSql {
 public:
  explicit SaveSql(std::filesystem::path file) : file_(std::move(file)) {}

  // Each row with its columns joined by "|", as the sqlite3 shell prints it: "crystal|10".
  std::vector<std::string> rows(const std::string& query) const;
  // The only row; "" when there is none.
  std::string row(const std::string& query) const;
  void execute(const std::string& statement) const;
  // From now on SQLite refuses every row that is added to the table or changed in it ("refused"),
  // until `allowWrites`.
  void refuseWrites(const std::string& table) const;
  void allowWrites(const std::string& table) const;
  // Every row of every table, by `lineOf`, in the order in which SQLite keeps them. A table without
  // rows, such as a map's fog before its first write, leaves no line.
  std::vector<std::string> contents() const;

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
