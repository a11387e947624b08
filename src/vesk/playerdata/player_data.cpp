/*
 * Holds the player's tables in memory and carries each written change to the save through
 * SaveFile. A writer changes memory first, then hands over the row and flushes; while an action or
 * batch is open the rows are held until its outermost end. When rows are refused, forget reads the
 * save again and puts the stored values back into memory, so both sides agree. What the player is
 * shown waits in untilKept_ until that outcome is known.
 */
#include "vesk/playerdata/player_data.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/log.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/save_file.h"
#include "vesk/playerdata/save_reader.h"

namespace vesk {
namespace {

// Flags are stored as words. A string literal given to `write` would land here too, since a
// pointer converts to bool in preference to std::string, so pass texts as std::string.
sql::Value encode(bool flag) {
  return flag ? "true" : "false";
}
sql::Value encode(int number) {
  return std::int64_t{number};
}
sql::Value encode(std::int64_t number) {
  return number;
}
sql::Value encode(const std::string& text) {
  return text;
}

// The reader's own words go to the log; the player sees those of SQLite, the system or the JSON
// reader, under the cause in the edition's words.
SaveFailure loadFailure(const std::filesystem::path& file, const std::exception& error) {
  SaveFailure failure{SaveFailure::Kind::Load, file, error.what()};
  // TableRefused is looked for only inside this branch: it adds the bare words of the refusal,
  // while the cause comes from sql::Error.
  if (const auto* refusal = dynamic_cast<const sql::Error*>(&error)) {
    failure.cause = refusal->cause;
    const auto* inTable = dynamic_cast<const TableRefused*>(&error);
    failure.detail = inTable ? inTable->said : error.what();
  } else if (const auto* unreadable = dynamic_cast<const UnreadableSave*>(&error)) {
    failure.why = unreadable->why;
    failure.detail = unreadable->detail;
  } else {
    // An error of neither kind, such as one from the file system, keeps the defaults: cause Other
    // and why Damaged.
    failure.detail = error.what();
  }
  return failure;
}

}  // namespace

PlayerData::PlayerData(const Tables& tables, const WallClock& clock, const Log& log)
    : tables_(tables), clock_(clock), log_(log), file_(std::make_unique<SaveFile>(log)) {
  log_.print("SQLite {}", sql::libraryVersion());
}

// Defined here because the unique_ptr needs the complete SaveFile to destroy it, and the header
// only declares that class.
PlayerData::~PlayerData() = default;

bool PlayerData::init(const std::filesystem::path& file) {
  // Assigning through the base clears the tables alone; the callbacks and the references of
  // PlayerData stay as they are.
  PlayerState& state = *this;
  state = {};
  writtenFog_.clear();
  batchChanges_.clear();
  // Let go of before the read, so that after a failed load the cleared tables have no file to be
  // written to.
  file_->use({});
  try {
    state = readSave(file, tables_);
  } catch (const std::exception& error) {
    log_.error("save: cannot read {}: {}", file.string(), error.what());
    report(loadFailure(file, error));
    return false;
  }
  file_->use(file);

  SaveAction action(*this);
  // A missing crystal row marks a new save. A row with count 0 still counts as present, so a
  // player who spent everything is not given the starting items again.
  if (!item.contains("crystal")) {
    addItem("diamond", 20, "init");
    addItem("crystal", 10, "init");
  }
  // The present count is taken as already seen, so a fresh load shows no red dot.
  isShowTalenttreesblink_portFlag = getItemNum("stargem");
  if (!setting.contains(kSettingMiningTime)) sqliteUpdateSetting(kSettingMiningTime, true, now());
  // Ending the action here runs the reward reports of the starting items before onLoaded. The
  // result is not looked at: once the file was read, init answers true even if these rows could
  // not be stored yet.
  action.commit();
  if (onLoaded) onLoaded();
  return true;
}

const std::filesystem::path& PlayerData::dbPath() const {
  return file_->path();
}

bool PlayerData::deleteSave() {
  std::error_code error;
  // `remove` also answers false when there is no such file; in both cases the path stays in use.
  if (!std::filesystem::remove(dbPath(), error)) return false;
  file_->use({});
  return true;
}

// Values stand in the order of the table's columns.
template <class... Values>
bool PlayerData::write(Route route, const SaveTable& table, const Values&... values) {
  RowWrite row{table, {encode(values)...}};
  route == Route::Batch ? file_->queue(std::move(row)) : file_->write(std::move(row));
  return !flush().isFailed;
}

// The row carries the whole count and not the change, so it is right only for the moment it is
// built. The id must already be in memory.
RowWrite PlayerData::itemRow(const Id& id) const {
  const ItemRow& row = item.at(id);
  return {saveTable(SaveKind::item),
          {encode(id), encode(row.num), encode(row.receive), encode(row.isShowCity)}};
}

// Three outcomes: no failure gives Stored or Waiting; a failure with nothing undone and rows still
// held, as with a locked file, gives Waiting but isFailed; any other failure gives Undone.
PlayerData::Flushed PlayerData::flush() {
  const auto failure = file_->flush();
  if (!failure) return {file_->isHolding() ? Kept::Waiting : Kept::Stored, false};
  // Rows that stay due wait for the file; a refused row of a direct write is dropped.
  const Kept kept = failure->undone.empty() && file_->isHolding() ? Kept::Waiting : Kept::Undone;
  // Memory goes back before the report, so whatever onFailure shows or reads already matches the
  // file. With no undone rows this call does nothing.
  forget(failure->undone);
  report({SaveFailure::Kind::Write, dbPath(), failure->reason, failure->cause});
  return {kept, true};
}

namespace {

template <class Row>
void copyRow(IdMap<Row>& memory, const IdMap<Row>& stored, const Id& id) {
  if (const auto found = stored.find(id); found != stored.end()) {
    memory[id] = found->second;
  } else {
    // The file never had this row, so the refused write created it and it has to go from memory as
    // well.
    memory.erase(id);
  }
}

// std::get throws if the column holds another type, so this is for key columns that were written
// as text.
const std::string& textAt(const RowWrite& row, std::size_t column) {
  return std::get<std::string>(row.values.at(column));
}

}  // namespace

void PlayerData::whenKept(std::function<void()> show, std::function<void()> undone) {
  // Only an action delays the call. With just a batch open, `show` runs at once, although the
  // batch's rows are not stored yet.
  if (file_->isActing()) {
    untilKept_.push_back({std::move(show), std::move(undone)});
  } else if (show) {
    show();
  }
}

// Reads the whole save again but copies over only the rows listed, so other changes in memory,
// such as those still waiting for the file, survive.
void PlayerData::forget(const std::vector<RowWrite>& rows) {
  if (rows.empty()) return;
  // Taken out first, so that a commit which got here through flush finds the list empty and does
  // not show what was undone.
  const auto pending = std::exchange(untilKept_, {});  // the open action's news did not happen
  PlayerState stored;
  try {
    stored = readSave(dbPath(), tables_);
  } catch (const std::exception& error) {
    log_.error("save: cannot read back {}: {}", dbPath().string(), error.what());
    return;
  }
  const auto& tables = saveTables();
  IdSet itemsRead;
  for (const RowWrite& row : rows) {
    const auto table = std::ranges::find(tables, row.table.name, &SaveTable::name);
    if (table == tables.end()) {  // a fog cell: the file's is seen again
      for (auto& [mapid, cells] : writtenFog_) {
        if (fogTable(mapid).name == row.table.name) {
          // The first column is the cell's id, which encode widened from int to 64 bits, so it has
          // to be read back as that type.
          cells.erase(static_cast<int>(std::get<std::int64_t>(row.values.at(0))));
        }
      }
      continue;
    }
    // The position in saveTables serves as the SaveKind, so the list and the enum must keep the
    // same order.
    switch (static_cast<SaveKind>(table - tables.begin())) {
      case SaveKind::player:
        // One row holds the entire record, so all unsaved changes to the player go back together,
        // the sortie bag included.
        player = stored.player;
        break;
      case SaveKind::mapPort: {
        // sqliteUpdateMapPort stores the map's number as text, hence the conversion.
        const int mapid = std::stoi(textAt(row, 0));
        const Id& code = textAt(row, 1);
        const auto places = stored.mapPort.find(mapid);
        // Indexing mapPort by a map it lacks would add an empty entry, so that is done only when
        // the file has places for the map; otherwise the code is just erased where it exists.
        if (places != stored.mapPort.end()) {
          copyRow(mapPort[mapid], places->second, code);
        } else if (const auto found = mapPort.find(mapid); found != mapPort.end()) {
          found->second.erase(code);
        }
        break;
      }
      case SaveKind::talenttrees: {
        const auto dbid = std::get<std::int64_t>(row.values.at(0));
        // The file knows a talent by its dbid and memory by its id. A dbid that the table lacks is
        // passed over.
        const auto talent = std::ranges::find(tables_.nebulamiracle, dbid, &Talent::dbid);
        if (talent != tables_.nebulamiracle.end())
          copyRow(talenttrees, stored.talenttrees, talent->id);
        break;
      }
      case SaveKind::arms:
        copyRow(arms, stored.arms, textAt(row, 0));
        break;
      case SaveKind::army:
        copyRow(army, stored.army, textAt(row, 0));
        break;
      case SaveKind::shop:
        copyRow(shop, stored.shop, textAt(row, 0));
        break;
      case SaveKind::mineral:
        copyRow(mineral, stored.mineral, textAt(row, 0));
        break;
      case SaveKind::commander:
        copyRow(commander, stored.commander, textAt(row, 0));
        break;
      case SaveKind::basic:
        copyRow(basic, stored.basic, textAt(row, 0));
        break;
      case SaveKind::honor:
        copyRow(honor, stored.honor, textAt(row, 0));
        break;
      case SaveKind::item:
        copyRow(item, stored.item, textAt(row, 0));
        // A set, because an item may occur in several of the rows while its batch change must be
        // added back once.
        itemsRead.insert(textAt(row, 0));
        break;
      case SaveKind::make:
        copyRow(make, stored.make, textAt(row, 0));
        break;
      case SaveKind::setting:
        copyRow(setting, stored.setting, textAt(row, 0));
        break;
      case SaveKind::itemSource:
        copyRow(itemSource, stored.itemSource, textAt(row, 0));
        break;
      case SaveKind::randomEvents:
        copyRow(randomEvents, stored.randomEvents, textAt(row, 0));
        break;
    }
  }
  // The open batch still stores its own changes, on top of what the file holds.
  for (const Id& id : itemsRead) {
    // Say the file holds 100, a refused row added 5 and the open batch then added 3: memory and
    // the queued row say 108. The copy above brought memory to 100; this makes it 103 and queues a
    // row with that count behind the stale one.
    if (const Count* change = findRow(batchChanges_, id)) {
      item[id].num += *change;
      file_->queue(itemRow(id));
    }
  }
  if (onUndone) onUndone();
  for (const Pending& action : pending) {
    if (action.undone) action.undone();
  }
}

void PlayerData::report(const SaveFailure& failure) const {
  if (onFailure) onFailure(failure);
}

Count PlayerData::getItemNum(std::string_view id) const {
  const ItemRow* row = findRow(item, id);
  // An item that itemConf does not know counts as 0 here, even though its row is kept.
  return row && tables_.itemConf.contains(id) ? row->num : 0;
}

bool PlayerData::addItem(const Id& id, Count num, std::string_view source, bool isShowCity) {
  const ItemConf* conf = tables_.itemConf.find(id);
  if (!conf) {
    // A sortie bag from another build may hold one; it is kept for that build.
    log_.error("itemConf not have id: {}", id);
  }
  const std::string& name = conf ? conf->name : id;
  ItemRow& row = item[id];
  // Each change also sets `receive` back to false and takes the caller's isShowCity, whatever the
  // row held before.
  row = {row.num + num, false, isShowCity};
  log_.print("item {} ({}) {:+} = {}", name, id, num, row.num);
  // Noted only while a batch is open, for forget to add back on top of the file's count.
  if (file_->isBatching()) batchChanges_[id] += num;
  file_->queue(itemRow(id));
  const bool stored = !flush().isFailed;

  // A use of 3 from source "shop" adds -3 under "-xshopx" followed by the item's name; gains, and
  // a change of 0, go under "+x…". The sum grows in memory only, as no itemSource row is queued
  // here.
  const std::string key = fmt::format("{}x{}x{}", num < 0 ? '-' : '+', source, name);
  itemSource[key].num += num;
  // The analytics hear of a change that memory keeps, not of one that an undone action took back.
  whenKept([this, report = ItemReport{id, "Item_Type", num, key}] {
    // The callback is looked up when the report runs, not when it is made, and an unset one is
    // skipped.
    if (const auto& tell = report.Item_Count < 0 ? onUse : onReward) tell(report);
  });
  return stored;
}

bool PlayerData::addItems(const ItemCounts& items, std::string_view source) {
  SaveAction action(*this);
  for (const auto& [id, num] : items) addItem(id, num, source);
  // The single answers of addItem are ignored because the commit speaks for all of them. Rows that
  // wait for a locked file count as success here, whereas a direct write answers false for them.
  return isKept(action.commit());
}

// Costs are given as positive numbers: 5 crystals become a change of -5. The balance is not
// checked, so a caller that must stay at 0 or above compares with getItemNum first.
bool PlayerData::spendItems(const ItemCounts& cost, std::string_view source) {
  ItemCounts change = cost;
  for (auto& [id, num] : change) num = -num;
  return addItems(change, source);
}

Count PlayerData::getItemTempNum(std::string_view id) const {
  const Count* count = findRow(player.temp.item, id);
  return count ? *count : 0;
}

void PlayerData::addItemTemp(const Id& id, Count num) {
  // Changes memory alone; the bag reaches the file with the next write of the player record.
  player.temp.item[id] += num;
}

int PlayerData::troopCount(std::string_view unit) const {
  const ArmsRow* row = findRow(arms, unit);
  return row ? row->num : 0;
}

int PlayerData::unitCapacity(std::string_view unit) const {
  const Barracks* barracks = tables_.barracksOf(unit);
  if (!barracks) return 0;
  const LevelRow* row = findRow(army, barracks->id);
  return barracks->level(row ? row->lv : 1).peoplenum;
}

const CommanderConf* PlayerData::appointedCommander() const {
  for (const auto& [id, row] : commander) {
    // The first selected row decides. If commanderConf lacks its id the answer is null, and later
    // rows are not tried.
    if (row.issel) return tables_.commanderConf.find(id);
  }
  return nullptr;
}

int PlayerData::squadSize() const {
  const CommanderConf* leader = appointedCommander();
  return leader ? leader->peopNum : 1;
}

const PlaceRow* PlayerData::findPlace(int mapid, std::string_view code) const {
  const auto places = mapPort.find(mapid);
  return places == mapPort.end() ? nullptr : findRow(places->second, code);
}

bool PlayerData::isPlaceOccupied(int mapid, std::string_view code) const {
  const PlaceRow* place = findPlace(mapid, code);
  return place && place->isOccupation;
}

bool PlayerData::isSwitchOn(std::string_view settingId) const {
  const FlagRow* row = findRow(setting, settingId);
  return !row || row->isHave;
}

bool PlayerData::sqliteUpdatePlayer() {
  // The table has a single row with key 1, which each write replaces with the complete record as
  // JSON.
  return write(Route::Direct, saveTable(SaveKind::player), 1, toJson(player));
}

bool PlayerData::sqliteUpdatePlayerInitDataAdd() {
  return write(Route::Batch, saveTable(SaveKind::player), 1, toJson(player));
}

bool PlayerData::writeArms(Route route, const Id& armsid, ArmsRow row) {
  arms[armsid] = row;
  return write(route, saveTable(SaveKind::arms), armsid, row.num, row.ishave);
}

bool PlayerData::sqliteUpdateMapGetArms(const Id& armsid, int num, bool isHave) {
  return writeArms(Route::Direct, armsid, {num, isHave});
}

bool PlayerData::sqliteUpdateMapGetArmsInitDataAdd(const Id& armsid, int num, bool isHave) {
  return writeArms(Route::Batch, armsid, {num, isHave});
}

bool PlayerData::writeMineral(Route route, const Id& id, MineralRow row) {
  mineral[id] = row;
  return write(route, saveTable(SaveKind::mineral), id, row.num, row.time, row.ishave);
}

bool PlayerData::sqliteUpdateMineral(const Id& id, int num, bool ishave,
                                     std::optional<UnixTime> time) {
  return writeMineral(Route::Direct, id, {num, time.value_or(now()), ishave});
}

bool PlayerData::sqliteUpdateMineralInitDataAdd(const Id& id, int num, bool ishave,
                                                std::optional<UnixTime> time) {
  return writeMineral(Route::Batch, id, {num, time.value_or(now()), ishave});
}

bool PlayerData::writeTalent(Route route, const Id& id, bool issel) {
  // Looked up before memory is touched, so an id that fails here leaves talenttrees unchanged.
  const int dbid = tables_.nebulamiracle.at(id).dbid;
  talenttrees[id] = {issel};
  // Passed as 1 or 0 to pick the integer encoding; a plain bool would be stored as the word true
  // or false.
  return write(route, saveTable(SaveKind::talenttrees), dbid, issel ? 1 : 0);
}

bool PlayerData::sqliteUpdateTalenttrees(const Id& id, bool issel) {
  return writeTalent(Route::Direct, id, issel);
}

bool PlayerData::sqliteUpdateTalenttreesInitDataAdd(const Id& id, bool issel) {
  return writeTalent(Route::Batch, id, issel);
}

bool PlayerData::sqliteUpdateMapGetArmy(const Id& barracks, int lv, bool isHave) {
  army[barracks] = {lv, isHave};
  return write(Route::Direct, saveTable(SaveKind::army), barracks, lv, isHave);
}

bool PlayerData::sqliteUpdateShop(const Id& id, int num, std::optional<UnixTime> time) {
  // The time is settled once and read back from the row, so memory and file hold the same moment.
  const ShopRow row = shop[id] = {num, time.value_or(now())};
  return write(Route::Direct, saveTable(SaveKind::shop), id, row.num, row.time);
}

bool PlayerData::sqliteUpdateCommander(const Id& id, bool issel, bool ishave) {
  // Must be read before the next line, which inserts the row and would make this true on the first
  // write too.
  const bool isselected = commander.contains(id);
  commander[id] = {issel, ishave, isselected};
  return write(Route::Direct, saveTable(SaveKind::commander), id, issel, ishave, isselected);
}

bool PlayerData::sqliteUpdateBasic(const Id& id, int lv, bool ishave) {
  basic[id] = {lv, ishave};
  return write(Route::Direct, saveTable(SaveKind::basic), id, lv, ishave);
}

bool PlayerData::sqliteUpdateHonor(const Id& id, Count num, bool receive) {
  honor[id] = {num, receive};
  return write(Route::Direct, saveTable(SaveKind::honor), id, num, receive);
}

bool PlayerData::sqliteUpdateMake(const Id& id, bool isHave) {
  make[id] = {0, isHave};
  return write(Route::Direct, saveTable(SaveKind::make), id, 0, isHave);
}

bool PlayerData::sqliteUpdateSetting(const Id& id, bool isHave, std::int64_t num) {
  setting[id] = {num, isHave};
  return write(Route::Direct, saveTable(SaveKind::setting), id, num, isHave);
}

bool PlayerData::sqliteUpdaterandomEvents(const Id& id, std::int64_t num, bool isHave) {
  randomEvents[id] = {num, isHave};
  return write(Route::Direct, saveTable(SaveKind::randomEvents), id, num, isHave);
}

bool PlayerData::sqliteUpdateItemSource(const Id& id, Count num, bool receive) {
  itemSource[id] = {num, receive};
  return write(Route::Direct, saveTable(SaveKind::itemSource), id, num, receive);
}

bool PlayerData::sqliteUpdateMapPort(int mapid, const Id& code, PlaceData Other,
                                     bool isOccupation) {
  const PlaceRow& row = mapPort[mapid][code] = {std::move(Other), isOccupation};
  // The JSON is made from the row in memory, because `Other` was moved from just above.
  return write(Route::Direct, saveTable(SaveKind::mapPort), std::to_string(mapid), code,
               toJson(row.Other), isOccupation);
}

void PlayerData::sqliteUpdateInitData() {
  file_->beginBatch();
}

bool PlayerData::sqliteUpdateInitDataEnd() {
  file_->endBatch();
  // Cleared before the flush: if the file refuses the batch, forget must not add the batch's own
  // changes back. An inner end leaves them, since the outer batch is still open.
  if (!file_->isBatching()) batchChanges_.clear();
  return !flush().isFailed;
}

bool PlayerData::sqliteUpdateMapInitDataAdd(int mapid, const FogRow& fog) {
  // Remembered because the row may sit in the queue for a while, and sqliteGetMap would otherwise
  // miss it.
  writtenFog_[mapid][fog.id] = fog;
  return write(Route::Batch, fogTable(mapid), fog.id, fog.leftTopValue, fog.rightTopValue,
               fog.rightBottomValue, fog.leftBottomValue);
}

std::optional<std::vector<FogRow>> PlayerData::sqliteGetMap(int mapid) {
  std::map<int, FogRow> cells = writtenFog_[mapid];
  try {
    // try_emplace keeps a cell that is already there, so one written in this run wins over the
    // file's older copy. The map also sorts the result by cell id.
    for (const FogRow& cell : readFog(dbPath(), mapid)) cells.try_emplace(cell.id, cell);
  } catch (const std::exception& error) {
    log_.error("save: cannot read the fog of map {}: {}", mapid, error.what());
    report(loadFailure(dbPath(), error));
    return std::nullopt;
  }
  std::vector<FogRow> rows;
  rows.reserve(cells.size());
  for (const auto& [id, cell] : cells) rows.push_back(cell);
  return rows;
}

SaveAction::SaveAction(PlayerData& playerData)
    : playerData_(&playerData), exceptions_(std::uncaught_exceptions()) {
  playerData.file_->beginAction();
}

SaveAction::~SaveAction() {
  // Half an action is worse than none.
  if (playerData_ && std::uncaught_exceptions() > exceptions_) {
    // This has to precede forget, which would otherwise put the dropped changes back into memory
    // and queue them again.
    playerData_->batchChanges_.clear();  // dropped with the batch
    playerData_->forget(playerData_->file_->dropUnstored());
  }
  // Needed after a drop as well, because it ends the action in SaveFile. After an explicit commit
  // it does nothing.
  commit();
}

Kept SaveAction::commit() {
  // Emptying the pointer makes the commit happen once; a second call returns the first result.
  PlayerData* playerData = std::exchange(playerData_, nullptr);
  if (!playerData) return kept_;
  playerData->file_->endAction();
  kept_ = playerData->flush().kept;
  if (!playerData->file_->isActing()) {
    // The list is moved out before the loop, so a `show` that opens an action and calls whenKept
    // adds to a new list and not to the one being walked. After an undo, forget has already
    // emptied it.
    for (const auto& action : std::exchange(playerData->untilKept_, {})) {
      if (action.show) action.show();
    }
  }
  return kept_;
}

}  // namespace vesk
