#include "vesk/playerdata/save_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "vesk/edit/tables.h"
#include "vesk/playerdata/save_schema.h"

namespace vesk {
namespace {

struct Columns {
  const sql::Statement& row;

  std::string text(int column) const { return row.text(column); }
  std::int64_t wide(int column) const { return row.integer(column); }
  int number(int column) const { return static_cast<int>(row.integer(column)); }
  bool flag(int column) const { return row.text(column) == "true"; }
};

LevelRow levelRow(Columns c) {
  return {c.number(1), c.flag(2)};
}
CounterRow counterRow(Columns c) {
  return {c.wide(1), c.flag(2)};
}
FlagRow flagRow(Columns c) {
  return {c.wide(1), c.flag(2)};
}

// SQLite would say no more than that it cannot open the file, or create a file where the folder
// has none, so the player is told why first.
void checkOpenable(const std::filesystem::path& file) {
  const sql::FileCheck check = sql::checkFile(file);
  switch (check.kind) {
    case sql::FileCheck::Openable:
      return;
    case sql::FileCheck::IsFolder:
      throw UnreadableSave(Unreadable::IsFolder, "there is a folder at its name");
    case sql::FileCheck::NotAFile:
      throw UnreadableSave(Unreadable::NotAFile, "it is no file");
    case sql::FileCheck::OneByte:
      throw UnreadableSave(Unreadable::Damaged, "the file is not empty but has no page (1 B)");
    case sql::FileCheck::Refused:
      break;
  }
  const int cause = check.error;
  const std::string said = std::strerror(cause);
  if (check.isNew && (cause == EACCES || cause == EPERM || cause == EROFS)) {
    throw UnreadableSave(Unreadable::ReadOnlyFolder, "it cannot be created: " + said);
  }
  if (cause == EACCES || cause == EPERM) {
    throw UnreadableSave(Unreadable::NoPermission, "it may not be read: " + said);
  }
  throw UnreadableSave(Unreadable::CannotOpen, "it cannot be opened: " + said, said);
}

class SaveReader {
 public:
  explicit SaveReader(const std::filesystem::path& file) : database_(file) {}

  PlayerState read(const Tables& tables) {
    checkWhole();
    PlayerState state;
    state.player = readPlayer();
    eachRow(SaveKind::mapPort, [&](Columns c) {
      state.mapPort[c.number(0)][c.text(1)] = {
          c.row.isNull(2) ? PlaceData{} : placeDataFromJson(c.text(2)), c.flag(3)};
    });
    state.arms = rows(
        SaveKind::arms, +[](Columns c) {
          return ArmsRow{c.number(1), c.flag(2)};
        });
    state.army = rows(SaveKind::army, levelRow);
    state.shop = rows(
        SaveKind::shop, +[](Columns c) {
          return ShopRow{c.number(1), c.wide(2)};
        });
    state.mineral = rows(
        SaveKind::mineral, +[](Columns c) {
          return MineralRow{c.number(1), c.wide(2), c.flag(3)};
        });
    state.commander = rows(
        SaveKind::commander, +[](Columns c) {
          return CommanderRow{c.flag(1), c.flag(2), c.flag(3)};
        });
    state.basic = rows(SaveKind::basic, levelRow);
    state.honor = rows(SaveKind::honor, counterRow);
    state.item = rows(
        SaveKind::item, +[](Columns c) {
          return ItemRow{c.wide(1), c.flag(2), c.flag(3)};
        });
    state.make = rows(SaveKind::make, flagRow);
    state.setting = rows(SaveKind::setting, flagRow);
    state.itemSource = rows(SaveKind::itemSource, counterRow);
    eachRow(SaveKind::talenttrees, [&](Columns c) {
      // A number that we do not know stays in the file for the build that does.
      const auto talent = std::ranges::find(tables.nebulamiracle, c.wide(0), &Talent::dbid);
      if (talent == tables.nebulamiracle.end()) return;
      state.talenttrees[talent->id] = {c.row.isNull(1) || c.wide(1) != 0};
    });
    state.randomEvents = rows(SaveKind::randomEvents, flagRow);
    createMissing();
    return state;
  }

 private:
  // False when the file has no such table.
  template <class Visit>
  bool eachRow(SaveKind kind, Visit visit) {
    const SaveTable& table = saveTable(kind);
    if (!table.existsIn(database_)) {
      missing_.push_back(kind);
      return false;
    }
    try {
      for (auto row = table.readFrom(database_); row.next();) visit(Columns{row});
    } catch (const sql::Error& error) {
      throw TableRefused(table.name, error);
    } catch (
        const nlohmann::json::exception& error) {  // the JSON reader's own words go on the page
      throw UnreadableSave(Unreadable::BadRecord, "table " + table.name + ": " + error.what(),
                           error.what());
    } catch (const std::exception& error) {
      throw UnreadableSave(Unreadable::BadRecord, "table " + table.name + ": " + error.what());
    }
    return true;
  }

  template <class Row>
  IdMap<Row> rows(SaveKind kind, Row (*convert)(Columns)) {
    IdMap<Row> result;
    eachRow(kind, [&](Columns c) { result[c.text(0)] = convert(c); });
    return result;
  }

  // SQLite can open a file that it cannot read in full, and would read a damaged page as fewer
  // rows. Reading it first also rolls back a transaction that a kill left, so that a new file
  // that the first start could not finish is empty again.
  void checkWhole() {
    std::string problems;
    for (auto row = database_.query("PRAGMA integrity_check(3)"); row.next();) {
      if (row.text(0) == "ok") return;
      problems += (problems.empty() ? "" : "; ") + row.text(0);
    }
    throw UnreadableSave(Unreadable::Damaged, "the file is damaged: " + problems, problems);
  }

  std::int64_t pageCount() {
    auto row = database_.query("PRAGMA page_count");
    return row.next() ? row.integer(0) : 0;
  }

  PlayerRecord readPlayer() {
    // Only an empty file is new: in any other, the tables of another program, or a save that lost
    // its record, creating ours would bury what it holds. A first start that a kill cut off leaves
    // pages that the rollback in `checkWhole` takes away again.
    const bool hasPages = pageCount() > 0;
    std::optional<PlayerRecord> record;
    const bool exists = eachRow(SaveKind::player, [&](Columns c) {
      if (!record && !c.row.isNull(1)) record = playerRecordFromJson(c.text(1));
    });
    if (!exists && hasPages) {
      throw UnreadableSave(Unreadable::NotOurs, "there is no table player: this is no save");
    }
    if (exists && !record) {
      throw UnreadableSave(Unreadable::NoRecord, "table player: there is no player record");
    }
    return record.value_or(PlayerRecord{});
  }

  void createMissing() {
    if (missing_.empty()) return;
    sql::Transaction transaction(database_);
    for (const SaveKind kind : missing_) {
      saveTable(kind).createIn(database_);
      if (kind == SaveKind::player) {
        RowWrite{saveTable(kind), {std::int64_t{1}, firstPlayerJson()}}.applyTo(database_);
      }
    }
    transaction.commit();
  }

  sql::Database database_;
  std::vector<SaveKind> missing_;
};

}  // namespace

PlayerState readSave(const std::filesystem::path& file, const Tables& tables) {
  checkOpenable(file);
  return SaveReader(file).read(tables);
}

std::vector<FogRow> readFog(const std::filesystem::path& file, int mapid) {
  sql::Database database(file);
  const SaveTable table = fogTable(mapid);
  if (!table.existsIn(database)) {
    try {
      table.createIn(database);
    } catch (const sql::Error&) {
      // Nothing is unreadable: the write of the first view tries again, and tells the player.
    }
    return {};
  }
  std::vector<FogRow> cells;
  for (auto row = table.readFrom(database); row.next();) {
    const Columns c{row};
    cells.push_back({c.number(0), c.number(1), c.number(2), c.number(3), c.number(4)});
  }
  return cells;
}

}  // namespace vesk
