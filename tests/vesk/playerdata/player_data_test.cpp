#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/files.h"
#include "base/sqlite.h"
#include "support/rules_fixture.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SaveTest : public test::RulesTest {
 protected:
  SaveTest() {
    playerData.onFailure = [this](const SaveFailure& failure) { failures.push_back(failure); };
  }

  void refuseInserts(const std::string& table) {
    save.execute("CREATE TRIGGER refuse BEFORE INSERT ON " + table +
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  void expectOneFailure(const std::string& reason) {
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0].file, file);
    EXPECT_THAT(failures[0].reason, HasSubstr(reason));
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr(reason)));
    failures.clear();
  }
  // A purchase of reactorb for 3 crystal while another program holds the file: it waits.
  void buyWhileLocked() {
    {
      sql::Database other(file);
      const sql::Transaction lock(other);
      const SaveAction purchase(playerData);
      playerData.spendItems({{"crystal", 3}}, "test");
      playerData.sqliteUpdateMake("reactorb", true);
    }
    expectOneFailure("locked");
  }
  void setRecord(const std::string& json) {
    save.execute("UPDATE player SET value = '" + json + "'");
  }

  std::vector<SaveFailure> failures;
};

TEST_F(SaveTest, TheSchemaIsTheFileFormat) {
  playerData.sqliteGetMap(2);
  const std::string number = " INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, ";
  const std::string byId = "(idx" + number + "id TEXT, ";
  const std::string count = " INTEGER DEFAULT 0, ";
  const std::string flag = " BLOB DEFAULT 'false'";
  std::vector<std::string> expected = {
      "player (id INTEGER NOT NULL PRIMARY KEY, value TEXT",
      "mapPort (id" + number + "MapID TEXT, PortID TEXT, Other TEXT, isOccupation" + flag,
      "arms (id" + number + "armsid TEXT, num" + count + "ishave" + flag,
      "army (id" + number + "armsid TEXT, lv" + count + "ishave" + flag,
      "shop " + byId + "num" + count + "time INTEGER",
      "mineral " + byId + "num" + count + "time INTEGER, ishave" + flag,
      "commander " + byId + "issel" + flag + ", ishave" + flag + ", isselected" + flag,
      "basic " + byId + "lv" + count + "ishave" + flag,
      "honor " + byId + "num" + count + "receive" + flag,
      "item " + byId + "num INTEGER, receive BLOB, isShowCity BLOB",
      "make " + byId + "num" + count + "isHave" + flag,
      "setting " + byId + "num" + count + "isHave" + flag,
      "randomEvents " + byId + "num" + count + "isHave" + flag,
      "itemSource " + byId + "num" + count + "receive" + flag,
      "talenttrees (dbid INTEGER NOT NULL PRIMARY KEY, issel INTEGER",
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one entry on two lines
      "map2 (id INTEGER NOT NULL PRIMARY KEY, leftTopValue INTEGER, rightTopValue INTEGER, "
      "rightBottomValue INTEGER, leftBottomValue INTEGER"};
  for (std::string& table : expected) table = fmt::format("CREATE TABLE {})", table);
  EXPECT_THAT(save.rows("SELECT sql FROM sqlite_master WHERE name != 'sqlite_sequence'"),
              testing::UnorderedElementsAreArray(expected));
}

TEST_F(SaveTest, ANewSaveHoldsTheGrantAndTheMiningClockAndNothingElse) {
  const std::string start = std::to_string(clock.now());
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(save.row("SELECT * FROM player"), R"(1|{"id":123,"mapid":0,"name":"xxx"})");
    EXPECT_THAT(save.rows("SELECT *, typeof(receive) FROM item"),
                ElementsAre("1|diamond|20|false|true|text", "2|crystal|10|false|true|text"));
    EXPECT_EQ(save.row("SELECT * FROM setting"), "1|MiningConfTime|" + start + "|true");
    const auto others = save.rows(
        "SELECT name FROM sqlite_master "
        "WHERE name NOT IN ('player', 'item', 'setting', 'sqlite_sequence')");
    EXPECT_EQ(others.size(), 12U);
    for (const auto& table : others) EXPECT_THAT(save.rows("SELECT * FROM " + table), IsEmpty());
    clock.advance(500);
    reload();
  }
  // So is an empty file, and one that a kill cut off in its first commit: SQLite's rollback of the
  // journal empties it again.
  ASSERT_TRUE(writeFile(file, ""));
  reload();
  EXPECT_EQ(save.row("SELECT * FROM player"), R"(1|{"id":123,"mapid":0,"name":"xxx"})");
  std::filesystem::remove(file);
  const pid_t child = fork();
  if (child == 0) {
    sql::Database cut(file);
    cut.execute("PRAGMA cache_size = 1");  // so that pages reach the file before the commit
    cut.execute("BEGIN");
    for (int table = 0; table < 20; ++table)
      cut.execute(fmt::format("CREATE TABLE t{} (a)", table));
    cut.execute("INSERT INTO t0 VALUES (?)", {std::string(100'000, 'x')});
    std::_Exit(0);
  }
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  ASSERT_TRUE(std::filesystem::exists(file.string() + "-journal"));
  ASSERT_GT(std::filesystem::file_size(file), 0U);
  reload();
  EXPECT_EQ(save.row("SELECT * FROM player"), R"(1|{"id":123,"mapid":0,"name":"xxx"})");
}

TEST_F(SaveTest, LoadingGrantsByTheCrystalRowAloneAndPreparesPlay) {
  hold({{"crystal", 0}, {"stargem", 3}});
  playerData.sqliteUpdateSetting(kSettingSound);
  std::vector<bool> switches;
  playerData.onLoaded = [&] {
    switches = {playerData.isSwitchOn(kSettingMusic), playerData.isSwitchOn(kSettingSound)};
  };
  reload();
  EXPECT_EQ(playerData.getItemNum("diamond"), 20);
  EXPECT_EQ(playerData.isShowTalenttreesblink_portFlag, 3);
  EXPECT_THAT(switches, ElementsAre(true, false));

  save.execute("DELETE FROM item WHERE id = 'crystal'");
  reload();
  EXPECT_EQ(save.item("diamond"), 40);
  EXPECT_EQ(save.item("crystal"), 10);
}

TEST_F(SaveTest, EveryKindSurvivesALoadUnderTheOtherEdition) {
  playerData.sqliteGetMap(3);
  // The first round inserts and the second updates.
  for (const int n : {1, 2}) {
    const bool flag = n == 2;
    const unsigned before = save.commits();
    SaveAction action(playerData);
    PlayerRecord& player = playerData.player;
    player.mapid = n;
    player.hero.member = {{"recruit", n}, {"marines", 0}};
    player.temp = {{{"money", 5'000'000'000}},
                   {{"gas", 1}},
                   {{"T1", {true, 1'900'000'000}}, {"A1", {true}}},
                   player.hero.member,
                   3,
                   4,
                   5,
                   MapPosition{2, 6, 7},
                   {}};
    player.blink_port = {"castleBattling", "miningA1"};
    player.wizard = {true, 0, 1, 2, 3, 4, 5, true, n};
    player.arena = {n, 1};
    player.blackshop = true;
    player.shareTime = 1'800'000'001;
    playerData.sqliteUpdatePlayer();
    playerData.sqliteUpdateMapPort(3, "S'; DROP TABLE item; --", {flag, {{"gas", n}}, {}}, flag);
    playerData.sqliteUpdateMapPort(1, "A1", PlaceData::placeholder(), true);
    playerData.sqliteUpdateMapGetArms("recruit", n);
    playerData.sqliteUpdateMapGetArmy("barracksb", n, !flag);
    playerData.sqliteUpdateShop("gas", n, 100 + n);
    playerData.sqliteUpdateMineralInitDataAdd("A1", n, flag);
    playerData.sqliteUpdateCommander("Baldwin", flag);
    playerData.sqliteUpdateBasic("food", n);
    playerData.sqliteUpdateHonor("Exp", n, flag);
    playerData.addItem("gas", n, "test", flag);
    playerData.sqliteUpdateMake("reactorb", flag);
    playerData.sqliteUpdateSetting("music", flag, n);
    playerData.sqliteUpdaterandomEvents("shiye", n, flag);
    playerData.sqliteUpdateTalenttreesInitDataAdd("dunPshield", flag);
    playerData.sqliteUpdateMapInitDataAdd(3, {17, 2, flag ? 1 : 0, 0, 8});
    EXPECT_EQ(playerData.sqliteGetMap(3)->at(0).rightTopValue, n - 1) << "before it is stored";
    playerData.itemSource.clear();
    playerData.sqliteUpdateItemSource("key", n, flag);
    EXPECT_EQ(save.commits(), before);
    EXPECT_EQ(action.commit(), Kept::Stored);
    EXPECT_EQ(save.commits(), before + 1);

    PlayerData other(test::tables(Edition::Chinese), clock, log);
    ASSERT_TRUE(other.init(file));
    EXPECT_EQ(other.player, player) << toJson(other.player);
    EXPECT_TRUE(static_cast<PlayerState&>(other) == static_cast<PlayerState&>(playerData));
    EXPECT_THAT(*other.sqliteGetMap(3), ElementsAre(FogRow{17, 2, n - 1, 0, 8}));
    EXPECT_EQ(save.row("SELECT isselected FROM commander"), flag ? "true" : "false");
  }
  EXPECT_EQ(save.row("SELECT * FROM talenttrees"), "10001|1");
  EXPECT_EQ(save.row("SELECT typeof(MapID), Other FROM mapPort WHERE MapID = '1'"),
            R"(text|{"Other":"Other"})");
  EXPECT_EQ(save.row("SELECT * FROM army"), "1|barracksb|2|false");
  EXPECT_EQ(save.player("$.wizard"),
            R"({"armyui":{"id":2},"basic":{"id":1},"captain":{"id":3},"castle":{"id":4},)"
            R"("castleStep1Fini":1,"city":{"id":0},"isEnd":true,"make":{"id":5},)"
            R"("transferBtn":{"num":2}})");

  playerData.sqliteUpdateBasic("food", 3, false);
  EXPECT_EQ(save.row("SELECT lv, ishave FROM basic"), "3|true");
}

TEST_F(SaveTest, AFileFromAnotherWriterLoadsAndKeepsWhatWeDoNotKnow) {
  setRecord(R"({"mapid":2.0,"hero":{"member":{},"pet":1},"blink_port":[],"future":{"a":[1]},)"
            R"("wizard":{"city":{"id":3,"x":true}},)"
            R"("temp":{"item":{"money":"12"},"port":[],"weather":"rain"}})");
  save.execute("DROP TABLE shop");
  save.execute(
      "INSERT INTO arms (armsid, num, ishave) VALUES ('recruit', 1, 'true'), "
      "('recruit', '7', NULL)");
  save.execute("INSERT INTO mapPort VALUES (1, '2', 'B', '[]', 'TRUE')");
  save.execute("INSERT INTO talenttrees VALUES (999999, 1), (10001, 5)");
  save.execute("INSERT INTO item (id, num) VALUES ('relic', 4)");
  reload();

  EXPECT_EQ(playerData.player.mapid, 2);
  EXPECT_EQ(playerData.getItemTempNum("money"), 12);
  EXPECT_EQ(playerData.arms.at("recruit"), (ArmsRow{7, false}));
  EXPECT_EQ(playerData.mapPort.at(2).at("B"), PlaceRow{});
  EXPECT_EQ(playerData.talenttrees, (IdMap<TalentRow>{{"dunPshield", {true}}}));
  EXPECT_EQ(playerData.getItemNum("relic"), 0);

  playerData.addItemTemp("money", -2);
  EXPECT_TRUE(playerData.sqliteUpdatePlayer() && playerData.sqliteUpdateShop("gas", 1) &&
              playerData.sqliteUpdateTalenttrees("dunPshield", false));
  EXPECT_EQ(save.player("$.future"), R"({"a":[1]})");
  EXPECT_EQ(save.player("$.hero"), R"({"member":[],"pet":1})");
  EXPECT_EQ(save.player("$.wizard.city"), R"({"id":3,"x":true})");
  EXPECT_EQ(save.player("$.temp.item.money"), "10");
  EXPECT_EQ(save.player("$.temp.weather"), "rain");
  EXPECT_THAT(save.rows("SELECT * FROM talenttrees"), ElementsAre("10001|0", "999999|1"));

  playerData.player.temp = {};
  playerData.sqliteUpdatePlayer();
  EXPECT_EQ(save.player("$.temp"), "{}");
}

TEST_F(SaveTest, AListEntryKeepsWhatWeDoNotKnowWhereverItMoves) {
  setRecord(R"({"hero":{"member":[{"id":"Kelgqidz","num":30,"level":9},{"id":"recruit","num":1}]},)"
            R"("temp":{"hero":[{"id":"recruit","num":1,"gear":[2]}]}})");
  reload();
  UnitStacks& squad = playerData.player.hero.member;
  std::ranges::reverse(squad);
  squad.back().num = 31;
  EXPECT_TRUE(playerData.sqliteUpdatePlayer());
  EXPECT_EQ(save.player("$.hero.member"),
            R"([{"id":"recruit","num":1},{"id":"Kelgqidz","level":9,"num":31}])");
  EXPECT_EQ(save.player("$.temp.hero"), R"([{"gear":[2],"id":"recruit","num":1}])");
}

TEST_F(SaveTest, ASaveThatCannotBeReadIsReportedAndLeftAlone) {
  save.execute("DROP TABLE make");  // a load that went on would add it
  const std::string sound = readFile(file).value();
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  const struct {
    std::string damage;  // SQL, or the whole file after "file:"
    std::string reason;
    Unreadable why;
  } cases[] = {
      {"file:" + std::string(200, 'x'), "not a database", Unreadable::Damaged},
      {"file:S", "not empty but has no page", Unreadable::Damaged},
      {"UPDATE player SET value = '{\"mapid\":'", "parse error", Unreadable::BadRecord},
      {"UPDATE player SET value = '{\"hero\":{\"member\":[5]}}'", "expected a record",
       Unreadable::BadRecord},
      {"UPDATE player SET value = '{\"mapid\":1e30}'", "smaller number", Unreadable::BadRecord},
      {"UPDATE player SET value = '{\"deep\":" + deep + "}'", "nested more than 64",
       Unreadable::BadRecord},
      {"UPDATE player SET value = NULL", "no player record", Unreadable::NoRecord},
      {"DELETE FROM player", "no player record", Unreadable::NoRecord},
      {"DROP TABLE player", "no table player", Unreadable::NotOurs},
      {"INSERT INTO mapPort VALUES (1, '1', 'A1', '{', 'true')", "table mapPort",
       Unreadable::BadRecord},
      {"INSERT INTO mapPort VALUES (1, '1', 'A1', '" + deep + "', 'true')", "nested more than 64",
       Unreadable::BadRecord}};
  for (const auto& [damage, reason, why] : cases) {
    SCOPED_TRACE(damage.substr(0, 80));
    const bool isFile = damage.starts_with("file:");
    ASSERT_TRUE(writeFile(file, isFile ? damage.substr(5) : sound));
    if (!isFile) save.execute(damage);
    const auto damaged = readFile(file);

    EXPECT_FALSE(playerData.init(file));
    EXPECT_EQ(failures.at(0).kind, SaveFailure::Kind::Load);
    EXPECT_EQ(failures.at(0).why, why);
    expectOneFailure(reason);
    EXPECT_FALSE(playerData.sqliteUpdatePlayer());
    failures.clear();
    EXPECT_EQ(readFile(file), damaged);
  }
}

// SQLite reads such a file as one without pages, and would delete the journal or log beside it.
TEST_F(SaveTest, AFileOfOneByteIsLeftAloneWithWhatLiesBesideIt) {
  for (const char* beside : {"-journal", "-wal"}) {
    SCOPED_TRACE(beside);
    const std::filesystem::path log = file.string() + beside;
    ASSERT_TRUE(writeFile(file, "S"));
    ASSERT_TRUE(writeFile(log, "what a kill left"));
    EXPECT_FALSE(playerData.init(file));
    EXPECT_EQ(failures.at(0).why, Unreadable::Damaged);
    expectOneFailure("not empty but has no page");
    EXPECT_EQ(readFile(file), "S");
    EXPECT_EQ(readFile(log), "what a kill left");
    std::filesystem::remove(log);
  }
}

// Root may read and write anything, so the reader drops to another user in a process of its own.
TEST_F(SaveTest, ASaveThatMayNotBeReadOrCreatedIsReportedAsSuch) {
  using std::filesystem::perms;
  const std::filesystem::path folder = file.parent_path();
  std::filesystem::permissions(file, perms::owner_write);
  const std::pair<std::filesystem::path, Unreadable> cases[] = {
      {file, Unreadable::NoPermission}, {folder / "2.db", Unreadable::ReadOnlyFolder}};
  for (const auto& [at, why] : cases) {
    SCOPED_TRACE(at);
    std::filesystem::permissions(folder,
                                 perms::owner_read | perms::owner_exec | perms::others_exec);
    EXPECT_EXIT(
        {
          if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
          const bool told = !playerData.init(at) && failures.size() == 1 && failures[0].why == why;
          std::_Exit(told ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    std::filesystem::permissions(folder, perms::owner_all);
  }
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
  EXPECT_EQ(save.item("crystal"), 10);
  EXPECT_FALSE(std::filesystem::exists(folder / "2.db"));
}

// SQLite rolls back what a kill left, but a read-only folder keeps it from deleting the journal.
TEST_F(SaveTest, AJournalThatTheFolderKeepsIsReportedAsReadOnly) {
  using std::filesystem::perms;
  const pid_t child = fork();
  if (child == 0) {
    sql::Database cut(file);
    cut.execute("PRAGMA cache_size = 1");  // so that pages reach the file before the commit
    cut.execute("BEGIN");
    cut.execute("UPDATE item SET num = 5000");
    cut.execute("INSERT INTO make VALUES (NULL, ?, 0, 'true')", {std::string(100'000, 'x')});
    std::_Exit(0);
  }
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const std::filesystem::path journal = file.string() + "-journal";
  ASSERT_TRUE(std::filesystem::exists(journal));
  const std::filesystem::path folder = file.parent_path();
  for (const auto& own : {file, journal}) std::filesystem::permissions(own, perms::all);
  std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::others_exec);
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
        const bool told = !playerData.init(file) && failures.size() == 1 &&
                          failures[0].cause == sql::Cause::ReadOnly;
        std::_Exit(told ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  std::filesystem::permissions(folder, perms::owner_all);
  EXPECT_TRUE(std::filesystem::exists(journal));
  EXPECT_EQ(save.item("crystal"), 10);
}

TEST_F(SaveTest, ABatchIsStoredAtItsOutermostEndAfterTheDirectWrites) {
  const unsigned before = save.commits();
  playerData.sqliteUpdateInitData();
  playerData.addItem("crystal", 1);
  playerData.player.mapid = 1;
  playerData.sqliteUpdatePlayerInitDataAdd();
  playerData.player.mapid = 2;
  playerData.sqliteUpdateMapGetArmsInitDataAdd("recruit", 5);
  playerData.sqliteUpdateMapGetArms("recruit", 9);
  EXPECT_EQ(save.row("SELECT num FROM arms"), "9");

  playerData.sqliteUpdateInitData();
  playerData.addItem("crystal", 2);
  playerData.sqliteUpdateInitDataEnd();
  EXPECT_EQ(save.item("crystal"), 10);
  EXPECT_TRUE(playerData.sqliteUpdateInitDataEnd());
  EXPECT_EQ(save.item("crystal"), 13);
  EXPECT_EQ(save.player("$.mapid"), "1");
  EXPECT_EQ(save.row("SELECT num FROM arms"), "5");
  EXPECT_EQ(save.commits(), before + 2);

  std::filesystem::remove(file);
  playerData.sqliteUpdateInitData();
  EXPECT_TRUE(playerData.sqliteUpdateInitDataEnd());
  EXPECT_FALSE(exists(file)) << "an empty batch does not open the file";
}

TEST_F(SaveTest, AnActionInsideAStepsBatchIsStoredWholeWithIt) {
  const unsigned before = save.commits();
  playerData.sqliteUpdateInitData();
  {
    const SaveAction action(playerData);
    playerData.addItems({{"money", 10}}, "map1");
    playerData.sqliteUpdatePlayer();
  }
  EXPECT_EQ(save.commits(), before);
  playerData.sqliteUpdateInitDataEnd();
  EXPECT_EQ(save.commits(), before + 1);
  EXPECT_EQ(save.item("money"), 10);
  EXPECT_EQ(save.player("$.temp"), "{}");
}

TEST_F(SaveTest, AnActionThatFailsIsUndoneInTheFileAndInMemory) {
  refuseInserts("make");
  {
    SaveAction purchase(playerData);
    playerData.spendItems({{"crystal", 3}}, "test");
    playerData.sqliteUpdateMake("reactorb", true);
    EXPECT_EQ(purchase.commit(), Kept::Undone);
  }
  expectOneFailure("refused");
  EXPECT_EQ(save.item("crystal"), 10);
  EXPECT_EQ(playerData.getItemNum("crystal"), 10);
  EXPECT_FALSE(playerData.make.contains("reactorb"));
  // The count is stored whole, so a stale one would store the payment without the purchase.
  EXPECT_TRUE(playerData.addItem("crystal", 1));
  reload();
  EXPECT_EQ(playerData.getItemNum("crystal"), 11);
  EXPECT_FALSE(playerData.make.contains("reactorb"));
}

TEST_F(SaveTest, AnActionCutOffInsideABatchIsUndoneWithTheBatch) {
  const FogRow cell{7, 1, 1, 1, 1};
  const auto step = [&] {
    playerData.sqliteUpdateInitData();
    playerData.sqliteUpdateMapInitDataAdd(2, cell);
    playerData.player.mapid = 3;
    playerData.sqliteUpdatePlayerInitDataAdd();
    playerData.addItem("gas", 4);
  };
  const PlayerState before = playerData;

  // Refused: the action waits for the batch, which then fails whole.
  refuseInserts("make");
  step();
  {
    const SaveAction purchase(playerData);
    playerData.spendItems({{"crystal", 3}}, "test");
    playerData.sqliteUpdateMake("reactorb", true);
  }
  EXPECT_FALSE(playerData.sqliteUpdateInitDataEnd());
  expectOneFailure("refused");

  // Thrown out of: what it began is dropped before it is tried.
  step();
  const auto interrupted = [&] {
    const SaveAction action(playerData);
    playerData.addItem("diamond", -5);
    playerData.sqliteUpdateTalenttrees("no such talent", true);
  };
  EXPECT_THROW(interrupted(), std::out_of_range);
  EXPECT_TRUE(playerData.sqliteUpdateInitDataEnd());

  const auto expectAsBefore = [&] {
    EXPECT_EQ(playerData.item, before.item);
    EXPECT_EQ(playerData.make, before.make);
    EXPECT_EQ(playerData.player, before.player);
    EXPECT_THAT(*playerData.sqliteGetMap(2), IsEmpty());
  };
  expectAsBefore();
  reload();
  expectAsBefore();
}

TEST_F(SaveTest, ABatchRetriesARefusedRowThenDropsItAndTheNextWriteLands) {
  // The troops are refused until the gas is there; the mine always is.
  save.execute(
      "CREATE TRIGGER late BEFORE INSERT ON arms WHEN (SELECT count(*) FROM item) < 3 "
      "BEGIN SELECT RAISE(ABORT, 'not yet'); END");
  refuseInserts("mineral");
  playerData.sqliteUpdateInitData();
  playerData.sqliteUpdateMapGetArmsInitDataAdd("recruit", 5);
  playerData.sqliteUpdateMineralInitDataAdd("A1", 2);
  playerData.addItem("gas", 1);
  EXPECT_FALSE(playerData.sqliteUpdateInitDataEnd());
  expectOneFailure("refused");
  EXPECT_EQ(save.row("SELECT num FROM arms"), "5");
  EXPECT_TRUE(log.has("pass 3") && !log.has("pass 4"));

  save.execute("DROP TRIGGER refuse");
  EXPECT_TRUE(playerData.sqliteUpdateMineral("A1", 0));
  EXPECT_EQ(save.row("SELECT id, num FROM mineral"), "A1|0");
}

TEST_F(SaveTest, WhatALockedFileMissedGoesWithTheNextWrite) {
  buyWhileLocked();
  EXPECT_TRUE(playerData.addItem("crystal", 1));
  EXPECT_EQ(save.item("crystal"), 8);
  EXPECT_EQ(save.row("SELECT id FROM make"), "reactorb");
}

// The game went on from what waited for the file, so a refusal of what comes later leaves it kept.
TEST_F(SaveTest, WhatWaitedIsStoredEvenWhenTheNextActionIsRefused) {
  buyWhileLocked();
  refuseInserts("honor");
  {
    SaveAction next(playerData);
    playerData.addItem("crystal", -2, "test");
    playerData.sqliteUpdateHonor("Exp", 4);
    EXPECT_EQ(next.commit(), Kept::Undone);
  }
  expectOneFailure("refused");
  EXPECT_EQ(playerData.getItemNum("crystal"), 7);
  EXPECT_TRUE(playerData.make.at("reactorb").isHave);
  EXPECT_FALSE(playerData.honor.contains("Exp"));
  reload();
  EXPECT_EQ(playerData.getItemNum("crystal"), 7);
  EXPECT_TRUE(playerData.make.at("reactorb").isHave);
}

TEST_F(SaveTest, AnUndoBeforeABatchKeepsTheBatchsChangeInMemoryAndFile) {
  {
    sql::Database other(file);
    const sql::Transaction lock(other);
    EXPECT_FALSE(playerData.addItem("gas", 5));
  }
  expectOneFailure("locked");
  playerData.sqliteUpdateInitData();
  playerData.addItem("gas", 1);
  refuseInserts("item");
  EXPECT_FALSE(playerData.sqliteUpdateMake("reactorb", true));  // and undoes the waiting +5
  expectOneFailure("refused");
  EXPECT_EQ(playerData.getItemNum("gas"), 1);
  save.execute("DROP TRIGGER refuse");
  EXPECT_TRUE(playerData.sqliteUpdateInitDataEnd());
  EXPECT_EQ(save.item("gas"), 1);
  reload();
  EXPECT_EQ(playerData.getItemNum("gas"), 1);
}

TEST_F(SaveTest, ItemChangesAreCountedAndReportedBySignSourceAndName) {
  std::vector<std::string> reports;
  const auto keepAs = [&](const std::string& kind) {
    return [&reports, kind](const ItemReport& r) {
      reports.push_back(
          fmt::format("{} {} {} {} {}", kind, r.Item_Id, r.Item_Type, r.Item_Count, r.Use_Reason));
    };
  };
  playerData.onUse = keepAs("use");
  playerData.onReward = keepAs("reward");
  const std::string& name = itemName("crystal");

  playerData.addItem("crystal", -12);
  playerData.addItem("crystal", 0, "init", false);
  EXPECT_EQ(save.row("SELECT num, isShowCity FROM item WHERE id = 'crystal'"), "-2|false");
  EXPECT_THAT(reports, ElementsAre("use crystal Item_Type -12 -xUnknownx" + name,
                                   "reward crystal Item_Type 0 +xinitx" + name));
  playerData.addItem("crystal", 5, "init");
  EXPECT_TRUE(playerData.item.at("crystal").isShowCity);
  EXPECT_EQ(playerData.itemSource.at("+xinitx" + name).num, 15);
  EXPECT_EQ(playerData.itemSource.at("-xUnknownx" + name).num, -12);
}

TEST_F(SaveTest, NothingIsSavedAfterTheSaveIsDeleted) {
  EXPECT_TRUE(playerData.deleteSave());
  EXPECT_FALSE(playerData.addItem("crystal", 1));
  EXPECT_FALSE(exists(file));
}

}  // namespace
}  // namespace vesk
