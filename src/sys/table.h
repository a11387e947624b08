#pragma once

#include <concepts>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vesk {
class Log;
}

// Apart from the rule tables and those of the save, which use the same names.
namespace vesk::loose {

struct TableValue;

// Loose entries for diagnostics and the layout editor, kept in the order in which they were added:
//   Table{{"pos", Table{{"x", 40}, {"y", 2.5}}}, {1, "first"}}
// A copy is the same table, so one table can stand in several places.
class Table {
 public:
  struct Entry;

  Table();
  Table(std::initializer_list<Entry> entries);

  // Replaces the entry of that key; an absent value removes it.
  void set(TableValue key, TableValue value);
  const std::vector<Entry>& entries() const { return *entries_; }

  bool operator==(const Table&) const = default;  // the same table, not equal entries

 private:
  std::shared_ptr<std::vector<Entry>> entries_;
};

// Absent, a flag, a number, a text or a table.
struct TableValue {
  TableValue() = default;
  TableValue(std::same_as<bool> auto flag) : held(flag) {}
  template <class Number>
  requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool>) TableValue(Number number)
      : held(static_cast<double>(number)) {}
  TableValue(const char* text) : held(std::string(text)) {}
  TableValue(std::string text) : held(std::move(text)) {}
  TableValue(Table table) : held(std::move(table)) {}

  bool operator==(const TableValue&) const = default;

  std::variant<std::monostate, bool, double, std::string, Table> held;
};

struct Table::Entry {
  TableValue key, value;
};

// The written form: `{`, a line `[key]=value,` for each entry, `}`. No table may contain itself.
std::string serialize(const TableValue& obj);
// Writes `tbName = ` and the written form. Throws std::runtime_error when it can't.
void SaveTable(const std::filesystem::path& path, std::string_view tbName, const Table& tb);

// Prints the table as an indented tree, in one go. A table met again is shown by its path.
void print_r(const Log& log, const Table& root);
// Prints a table as a tree and any other value as its text.
void SHOW(const Log& log, const TableValue& value);

}  // namespace vesk::loose
