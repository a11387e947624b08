#pragma once

#include <string>
#include <vector>

#include "base/sqlite.h"

namespace vesk {

// The tables of the save file. They are a file format: see docs/save.md.
struct SaveTable {
  enum class Role {
    RowNumber,   // numbered by SQLite and read by nothing
    Key,         // finds the row
    Data,        // set by every write
    InsertOnly,  // keeps what the first write gave it
  };
  struct Column {
    const char* name;
    const char* declared;
    Role role = Role::Data;
  };

  std::string name;
  std::vector<Column> columns;
  bool isMadeLate = false;  // not at load, so a write may find it missing

  bool existsIn(sql::Database& database) const;
  void createIn(sql::Database& database) const;
  // Every row in stored order, with every column but the row number.
  sql::Statement readFrom(sql::Database& database) const;
};

enum class SaveKind {
  player,
  mapPort,
  arms,
  army,
  shop,
  mineral,
  commander,
  basic,
  honor,
  item,
  make,
  setting,
  itemSource,
  talenttrees,
  randomEvents,
};

// In the order of SaveKind.
const std::vector<SaveTable>& saveTables();
const SaveTable& saveTable(SaveKind kind);
SaveTable fogTable(int mapid);

// One row to store, with a value for every column but the row number.
struct RowWrite {
  SaveTable table;
  std::vector<sql::Value> values;

  // Updates the row, or inserts it when the file has none. Since the file decides, a write that
  // failed can never make a later one miss.
  void applyTo(sql::Database& database) const;
  // Table and key, for the log.
  std::string describe() const;
};

}  // namespace vesk
