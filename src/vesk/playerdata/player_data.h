#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/sqlite.h"
#include "vesk/playerdata/player_state.h"
#include "vesk/playerdata/save_reader.h"

namespace vesk {

class Log;
class SaveFile;
struct CommanderConf;
struct RowWrite;
struct SaveTable;
struct Tables;

struct SaveFailure {
  enum class Kind { Load, Write };
  Kind kind{};
  std::filesystem::path file;
  std::string reason;  // SQLite's or the reader's words, for the log
  sql::Cause cause = sql::Cause::Other;
  // Of a load: why the file is no save, unless `cause` names the file's state, and what SQLite, the
  // system or the JSON reader said of it, if anything.
  Unreadable why = Unreadable::Damaged;
  std::string detail;
};

struct ItemReport {
  Id Item_Id;
  std::string Item_Type;
  Count Item_Count = 0;    // negative for a use
  std::string Use_Reason;  // the item-source key
};

// What became of an action. Stored and Waiting are both kept: memory holds the action and the file
// gets it, now or with a later write. Only Undone did not happen.
enum class Kept {
  Stored,  // in the file
  // In memory, for a later write: the file is locked, full or read-only, or an enclosing action or
  // batch stores it. An enclosing action may still be undone, so what this one shows goes through
  // `whenKept`, which waits for the outermost.
  Waiting,
  Undone,  // refused: memory went back to the file
};

constexpr bool isKept(Kept kept) {
  return kept != Kept::Undone;
}

// The player's state and its save (docs/save.md). Read the tables of PlayerState directly. Every
// `sqliteUpdate…` changes memory and stores the row; a change made to the tables directly lasts
// only once it is written. Put a SaveAction around anything that writes more than one row.
//
// A write answers false when it could not be stored at once, after logging that and telling
// `onFailure`; its row may still wait for the file. Inside an action it answers true, as does one
// that joins a batch: the action's commit, or the batch's end, answers for it. An action that the
// file refused is undone in memory too; rows that wait for a locked, full or read-only file stay,
// and go with the next write.
class PlayerData : public PlayerState {
 public:
  PlayerData(const Tables& tables, const WallClock& clock, const Log& log);
  ~PlayerData();

  std::function<void(const SaveFailure&)> onFailure;  // shows it to the player
  std::function<void()> onLoaded;                     // applies the sound switches
  std::function<void(const ItemReport&)> onUse;       // analytics
  std::function<void(const ItemReport&)> onReward;
  std::function<void()> onUndone;  // memory went back to the file: the screens redraw

  // Shows what an action opens or hands out once the outermost action has ended and memory kept
  // it, stored or waiting for the file. When the file refused it and memory was undone, `show` is
  // dropped and `undone` runs instead, after `onUndone`. With no action open, `show` runs at once.
  void whenKept(std::function<void()> show, std::function<void()> undone = {});

  // The talent points last seen; the talent tree has a red dot while the count differs.
  Count isShowTalenttreesblink_portFlag = 0;

  const Tables& tables() const { return tables_; }
  UnixTime now() const { return clock_.now(); }

  // Replaces the state with the file's, making a new save where there is none. A file that cannot
  // be read is left as it is: the answer is false, and nothing is saved until an `init` succeeds.
  [[nodiscard]] bool init(const std::filesystem::path& file);
  const std::filesystem::path& dbPath() const;
  // For the developer panel. Nothing is saved afterwards.
  bool deleteSave();

  // Items. `addItem` joins the open batch, if there is one, and does not refuse to go below 0.
  Count getItemNum(std::string_view id) const;
  bool addItem(const Id& id, Count num, std::string_view source = "Unknown",
               bool isShowCity = true);
  bool addItems(const ItemCounts& items, std::string_view source);
  bool spendItems(const ItemCounts& cost, std::string_view source);
  // The sortie bag, which is saved with the player record.
  Count getItemTempNum(std::string_view id) const;
  void addItemTemp(const Id& id, Count num);

  // What everyone asks.
  int troopCount(std::string_view unit) const;
  // By the level of the unit's barracks, level 1 when it was never built; 0 for an unknown unit.
  int unitCapacity(std::string_view unit) const;
  const CommanderConf* appointedCommander() const;  // null when there is none
  int squadSize() const;
  const PlaceRow* findPlace(int mapid, std::string_view code) const;  // null when never saved
  bool isPlaceOccupied(int mapid, std::string_view code) const;
  bool isSwitchOn(std::string_view settingId) const;  // no row means on

  // Direct writes.
  bool sqliteUpdatePlayer();
  bool sqliteUpdateMapGetArms(const Id& armsid, int num, bool isHave = true);
  bool sqliteUpdateMapGetArmy(const Id& barracks, int lv, bool isHave = true);
  bool sqliteUpdateShop(const Id& id, int num, std::optional<UnixTime> time = {});
  bool sqliteUpdateMineral(const Id& id, int num, bool ishave = true,
                           std::optional<UnixTime> time = {});
  // Every write after the first also sets `isselected`.
  bool sqliteUpdateCommander(const Id& id, bool issel = false, bool ishave = true);
  bool sqliteUpdateBasic(const Id& id, int lv = 1, bool ishave = true);
  bool sqliteUpdateHonor(const Id& id, Count num, bool receive = false);
  bool sqliteUpdateMake(const Id& id, bool isHave = false);
  bool sqliteUpdateSetting(const Id& id, bool isHave = false, std::int64_t num = 0);
  bool sqliteUpdaterandomEvents(const Id& id, std::int64_t num = 0, bool isHave = false);
  bool sqliteUpdateTalenttrees(const Id& id, bool issel);
  bool sqliteUpdateItemSource(const Id& id, Count num, bool receive = false);
  bool sqliteUpdateMapPort(int mapid, const Id& code, PlaceData Other, bool isOccupation);

  // The batch, for writes that are gathered over time, as during a step on the map. Opening it
  // while it is open joins it, and the outermost end stores it, after any direct write made
  // meanwhile. With no batch open a queue operation is a direct write.
  void sqliteUpdateInitData();
  bool sqliteUpdateInitDataEnd();
  bool sqliteUpdatePlayerInitDataAdd();
  bool sqliteUpdateMapGetArmsInitDataAdd(const Id& armsid, int num, bool isHave = true);
  bool sqliteUpdateMineralInitDataAdd(const Id& id, int num, bool ishave = true,
                                      std::optional<UnixTime> time = {});
  bool sqliteUpdateTalenttreesInitDataAdd(const Id& id, bool issel);
  bool sqliteUpdateMapInitDataAdd(int mapid, const FogRow& fog);

  // A map's saved fog cells, none on its first opening, which makes its table. Nothing when the
  // file could not be read, which the player was told.
  std::optional<std::vector<FogRow>> sqliteGetMap(int mapid);

 private:
  friend class SaveAction;
  enum class Route { Direct, Batch };

  template <class... Values>
  bool write(Route route, const SaveTable& table, const Values&... values);
  RowWrite itemRow(const Id& id) const;
  bool writeArms(Route route, const Id& armsid, ArmsRow row);
  bool writeMineral(Route route, const Id& id, MineralRow row);
  bool writeTalent(Route route, const Id& id, bool issel);
  struct Flushed {
    Kept kept;
    bool isFailed;  // something could not be stored, and the player was told
  };
  Flushed flush();
  // Memory returns to what the file holds for these rows, which did not reach it.
  void forget(const std::vector<RowWrite>& rows);
  void report(const SaveFailure& failure) const;

  const Tables& tables_;
  const WallClock& clock_;
  const Log& log_;
  std::unique_ptr<SaveFile> file_;
  std::map<int, std::map<int, FogRow>> writtenFog_;  // may not have reached the file yet
  struct Pending {
    std::function<void()> show;
    std::function<void()> undone;
  };
  std::vector<Pending> untilKept_;
  // What the open batch has changed of each item: its rows hold whole counts, which an undo of
  // rows before them would leave stale.
  ItemCounts batchChanges_;
};

// One player action, one transaction: whatever is written while it lives reaches the file
// together and in order, or not at all. Actions nest, and the outermost one stores.
//
//   SaveAction action(playerData);
//   playerData.spendItems(price, source);
//   playerData.sqliteUpdateMake(id, true);
class SaveAction {
 public:
  [[nodiscard]] explicit SaveAction(PlayerData& playerData);
  SaveAction(const SaveAction&) = delete;
  SaveAction& operator=(const SaveAction&) = delete;
  ~SaveAction();

  // Ends the action before its scope does, for the result. What the action opens or hands out is
  // shown through `whenKept`, which also knows the end of an enclosing action.
  Kept commit();

 private:
  PlayerData* playerData_;
  int exceptions_;
  Kept kept_ = Kept::Stored;
};

}  // namespace vesk
