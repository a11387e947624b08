/*
 * Describes the save's tables as data and builds every SQL statement from those descriptions. A
 * column's role decides whether a statement skips it, matches on it, overwrites it or keeps what
 * it holds. Reading and writing both walk the columns in listed order and leave out the row
 * number, so one order of values serves both. RowWrite carries its own copy of a table description
 * and lets the database decide between update and insert.
 */
#include "vesk/playerdata/save_schema.h"

#include <fmt/core.h>

namespace vesk {
namespace {

using Role = SaveTable::Role;
using Column = SaveTable::Column;

Column rowNumber(const char* name) {
  return {name, "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT", Role::RowNumber};
}
Column numberKey(const char* name) {
  return {name, "INTEGER NOT NULL PRIMARY KEY", Role::Key};
}
// Unlike the integer key, this one has no uniqueness behind it: SQLite would accept two rows with
// the same text. Only the update tried first in RowWrite::applyTo keeps a key from being stored
// twice.
Column textKey(const char* name) {
  return {name, "TEXT", Role::Key};
}
Column count(const char* name) {
  return {name, "INTEGER DEFAULT 0"};
}
// The default is the text 'false', not the number 0. A BLOB column converts nothing, so what is
// stored keeps its type.
Column flag(const char* name, Role role = Role::Data) {
  return {name, "BLOB DEFAULT 'false'", role};
}

// Puts the key ahead of the given columns, so its value is the first in a RowWrite, where
// describe() looks for it.
SaveTable keyedById(const char* name, std::vector<Column> columns) {
  columns.insert(columns.begin(), {rowNumber("idx"), textKey("id")});
  return {name, std::move(columns)};
}

void append(std::string& list, std::string_view separator, std::string_view element) {
  if (!list.empty()) list += separator;
  list += element;
}

std::string storedColumnNames(const SaveTable& table) {
  std::string names;
  for (const Column& column : table.columns) {
    if (column.role != Role::RowNumber) append(names, ", ", column.name);
  }
  return names;
}

}  // namespace

const std::vector<SaveTable>& saveTables() {
  // The position is the lookup key: saveTable() indexes with the number of the SaveKind. `army`
  // has the value 3, so it must stay the fourth entry; an entry added here but not at the same
  // place in the enum shifts all tables after it.
  static const std::vector<SaveTable> tables = {
      {"player", {numberKey("id"), {"value", "TEXT"}}},
      {"mapPort",
       {rowNumber("id"),
        textKey("MapID"),
        textKey("PortID"),
        {"Other", "TEXT"},
        flag("isOccupation")}},
      {"arms", {rowNumber("id"), textKey("armsid"), count("num"), flag("ishave")}},
      {"army", {rowNumber("id"), textKey("armsid"), count("lv"), flag("ishave")}},
      keyedById("shop", {count("num"), {"time", "INTEGER"}}),
      keyedById("mineral", {count("num"), {"time", "INTEGER"}, flag("ishave")}),
      keyedById("commander", {flag("issel"), flag("ishave", Role::InsertOnly), flag("isselected")}),
      keyedById("basic", {count("lv"), flag("ishave", Role::InsertOnly)}),
      keyedById("honor", {count("num"), flag("receive")}),
      keyedById("item", {{"num", "INTEGER"}, {"receive", "BLOB"}, {"isShowCity", "BLOB"}}),
      keyedById("make", {count("num"), flag("isHave")}),
      keyedById("setting", {count("num"), flag("isHave")}),
      keyedById("itemSource", {count("num"), flag("receive")}),
      {"talenttrees", {numberKey("dbid"), {"issel", "INTEGER"}}},
      keyedById("randomEvents", {count("num"), flag("isHave")}),
  };
  return tables;
}

const SaveTable& saveTable(SaveKind kind) {
  return saveTables()[static_cast<std::size_t>(kind)];
}

// Each map has a table of its own: map 12 gives `map12`. The closing `true` sets isMadeLate.
SaveTable fogTable(int mapid) {
  return {fmt::format("map{}", mapid),
          {numberKey("id"),
           {"leftTopValue", "INTEGER"},
           {"rightTopValue", "INTEGER"},
           {"rightBottomValue", "INTEGER"},
           {"leftBottomValue", "INTEGER"}},
          true};
}

// SQLite ignores case in table names, so the comparison must too; otherwise a table spelled
// differently would seem absent and creating it would fail.
bool SaveTable::existsIn(sql::Database& database) const {
  return database
      .query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {name})
      .next();
}

// There is no IF NOT EXISTS, so SQLite refuses the statement when the table is already there.
void SaveTable::createIn(sql::Database& database) const {
  std::string declarations;
  for (const Column& column : columns) {
    append(declarations, ", ", fmt::format("{} {}", column.name, column.declared));
  }
  database.execute(fmt::format("CREATE TABLE {} ({})", name, declarations));
}

sql::Statement SaveTable::readFrom(sql::Database& database) const {
  return database.query(
      fmt::format("SELECT {} FROM {} ORDER BY rowid", storedColumnNames(*this), name));
}

// For `commander` the update reads SET issel = ?2, ishave = coalesce(ishave, ?3), isselected = ?4
// WHERE id = ?1. The parameters are numbered because the key comes first in `values` but last in
// the statement.
void RowWrite::applyTo(sql::Database& database) const {
  std::string assignments, conditions, parameters;
  int number = 0;
  for (const Column& column : table.columns) {
    // Skipped before counting, so that ?1 is the first entry of `values`, which has none for the
    // row number.
    if (column.role == Role::RowNumber) continue;
    const std::string parameter = fmt::format("?{}", ++number);
    append(parameters, ", ", parameter);
    const bool keeps = column.role == Role::InsertOnly;
    const std::string term = keeps ? fmt::format("{0} = coalesce({0}, {1})", column.name, parameter)
                                   : fmt::format("{} = {}", column.name, parameter);
    if (column.role == Role::Key) {
      append(conditions, " AND ", term);
    } else {
      append(assignments, ", ", term);
    }
  }
  const auto update = fmt::format("UPDATE {} SET {} WHERE {}", table.name, assignments, conditions);
  // SQLite counts a matched row even if its values stay the same, so storing equal values again
  // does not fall through to the insert.
  if (database.execute(update, values) > 0) return;
  database.execute(fmt::format("INSERT INTO {} ({}) VALUES ({})", table.name,
                               storedColumnNames(table), parameters),
                   values);
}

std::string RowWrite::describe() const {
  // Names only the first key, so a `mapPort` row shows its MapID but not its PortID.
  if (const auto* key = std::get_if<std::string>(&values.front())) return table.name + " " + *key;
  return fmt::format("{} {}", table.name, std::get<std::int64_t>(values.front()));
}

}  // namespace vesk
