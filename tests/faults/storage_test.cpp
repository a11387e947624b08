/*
 * Puts real operating-system and SQLite faults under a save and checks what the player is told,
 * what stays on disk and what is stored afterwards. FaultyDisk brings a fault about when it is
 * built and lifts it when it is destroyed, so the tests give it a scope of its own and look at the
 * recovery after that scope. One parameterised test runs the same purchase through each Fault; the
 * others lock, cut or overwrite a save, or try to lock a data folder. The file size limit and the
 * effective user belong to the whole process, so everything done while a FaultyDisk lives is
 * subject to them.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>

#include "base/files.h"
#include "base/sqlite.h"
#include "base/text.h"
#include "platform/folder_lock.h"
#include "support/map_fixture.h"
#include "support/prepared_saves.h"
#include "support/test_tables.h"
#include "vesk/playerdata/save_reader.h"
#include "vesk/vesk/options.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

enum class Fault {
  Full,
  NearlyFull,      // the journal fits, and the end of the file is out of reach
  ReadOnlyFolder,  // the file may be written, but no journal made
  ReadOnlyFile,
  Locked,  // by another program, for as long as it writes
};

// The fault lasts as long as this does. Root may write anywhere, so root becomes nobody.
class FaultyDisk {
 public:
  FaultyDisk(Fault fault, fs::path file) : file_(std::move(file)) {
    // Read before any branch, because the destructor puts this limit back whatever the fault was.
    getrlimit(RLIMIT_FSIZE, &limit_);
    if (fault == Fault::Locked) {
      // A second connection holds its transaction as a member, so the game's writes meet a lock
      // that is not their own until this object goes.
      other_.emplace(file_);
      lock_.emplace(*other_);
      return;
    }
    if (fault == Fault::Full || fault == Fault::NearlyFull) {
      // A write past the limit raises SIGXFSZ, which ends the process by default. Ignored, the
      // write fails with EFBIG instead and the game sees an error.
      std::signal(SIGXFSZ, SIG_IGN);
      // The limit is the offset up to which a file may be written, not free space. Zero refuses
      // every byte. With a save of 40960 bytes, NearlyFull still allows writes below that offset,
      // so a shorter journal fits but the save can't grow. The hard limit stays as it was, since
      // an ordinary user couldn't raise it again.
      const rlimit room{fault == Fault::Full ? 0 : fs::file_size(file_), limit_.rlim_max};
      setrlimit(RLIMIT_FSIZE, &room);
      return;
    }
    // Making a journal needs write permission on the folder, writing the save needs it on the
    // file, so 0555 with 0666 denies only the journal. The bits for others matter because the user
    // taken on below owns neither.
    permit(fault == Fault::ReadOnlyFolder ? 0555 : 0777,
           fault == Fault::ReadOnlyFile ? 0444 : 0666);
    // Has to come after permit, as only the owner or root may change modes. Only the effective
    // user changes, so the real one is still root and the destructor can return to it.
    if (user_ == 0 && seteuid(65534) != 0) throw std::runtime_error("can't give up root");
  }
  ~FaultyDisk() {
    setrlimit(RLIMIT_FSIZE, &limit_);
    // The user must be back before the modes are, or files that belong to root couldn't be
    // changed. The lock, if there is one, goes after this body, when the members are destroyed.
    EXPECT_EQ(seteuid(user_), 0);
    permit(0700, 0600);
  }

 private:
  // Each folder mode passed here keeps its execute bits, without which the file could not be
  // reached through the folder.
  void permit(int folder, int file) const {
    fs::permissions(file_, fs::perms(file));
    fs::permissions(file_.parent_path(), fs::perms(folder));
  }

  fs::path file_;
  // Declared before lock_ and so destroyed after it: the transaction has to end while its
  // connection is open.
  std::optional<sql::Database> other_;
  std::optional<sql::Transaction> lock_;
  rlimit limit_{};
  // Set before the constructor's body runs, so it holds the user from before seteuid; 0 is root.
  const uid_t user_ = geteuid();
};

class FaultyDiskTest : public testing::TestWithParam<Fault> {
 protected:
  // The player gets a reason, not the mechanism, so five faults share three texts. Without a
  // default in the switch, a compiler can warn of a new Fault that has no text here.
  static std::string toastFor(const Words& words) {
    switch (GetParam()) {
      case Fault::Full:
      case Fault::NearlyFull:
        return fillIn(words.SaveFailedBecause, words.SaveFull);
      case Fault::ReadOnlyFolder:
      case Fault::ReadOnlyFile:
        return fillIn(words.SaveFailedBecause, words.SaveReadOnly);
      case Fault::Locked:
        return fillIn(words.SaveFailedBecause, words.SaveLocked);
    }
    return "";
  }
};

TEST_P(FaultyDiskTest, ThePlayerIsToldAndTheSaveCatchesUpWhole) {
  Stage stage;
  prepareSave(stage.playerData(), Progress::Early);
  const fs::path file = stage.playerData().dbPath();
  const auto before = readFile(file);
  const auto play = [&] {
    // Goes when the lambda returns, so the checks below run on a working disk again.
    const FaultyDisk disk(GetParam(), file);
    openMap(stage, 2);  // for the first time, so its fog has no table yet
    // Declared after the disk and so destroyed before it: the purchase ends while the fault still
    // holds.
    const SaveAction purchase(stage.playerData());
    stage.playerData().addItem("diamond", -5);
    stage.playerData().sqliteUpdateCommander("Baldwin");
  };
  play();
  EXPECT_THAT(stage.log.takeErrors(), Not(IsEmpty()));
  // EXPECT_TRUE rather than EXPECT_EQ, which would print two whole databases on failure.
  EXPECT_TRUE(readFile(file) == before);
  EXPECT_FALSE(stage.showsText(stage.words().LoadFailed));
  // Exactly one toast, though the fog, the payment and the commander all went unstored.
  EXPECT_EQ(stage.toasts(), std::vector{toastFor(stage.words())});
  stage.advance(6);
  EXPECT_THAT(stage.toasts(), IsEmpty()) << "one for each write";

  // Storing this alone would keep the payment and lose the commander.
  stage.playerData().addItem("diamond", 1);
  // Read from the file, not from the game: the one write above must have brought in everything
  // refused before it.
  const PlayerState stored = readSave(file, stage.tables());
  EXPECT_EQ(stored.item, stage.playerData().item);
  EXPECT_TRUE(stored.commander.contains("Baldwin"));
  EXPECT_THAT(readFog(file, 2), Not(IsEmpty()));
}

INSTANTIATE_TEST_SUITE_P(Is, FaultyDiskTest,
                         testing::Values(Fault::Full, Fault::NearlyFull, Fault::ReadOnlyFolder,
                                         Fault::ReadOnlyFile, Fault::Locked));

// Another program that holds the file while a map reads its fog: not a damaged file, but one in
// use, in the edition's words, with SQLite's on a line of their own.
TEST(Storage, AMapWhoseFogIsLockedOutSaysThatAnotherProgramUsesTheSave) {
  for (const Language language : {Language::English, Language::Chinese}) {
    SCOPED_TRACE(static_cast<int>(language));
    Stage stage({.language = language});
    prepareSave(stage.playerData(), Progress::Early);
    const fs::path file = stage.playerData().dbPath();
    {
      sql::Database other(file);
      // Outside WAL mode an exclusive transaction shuts out readers too, which is what keeps the
      // map from its fog. It is never committed and ends with the connection.
      other.execute("BEGIN EXCLUSIVE");
      openMap(stage, 2);
    }
    const Words& words = stage.words();
    stage.waitForText(words.LoadFailed);
    EXPECT_FALSE(stage.showsText(fillIn(words.LoadFailedDesc, file.string(), words.SaveDamaged)));
    EXPECT_TRUE(stage.showsText(fillIn(words.LoadFailedDesc, file.string(), words.SaveLocked) +
                                "\ndatabase is locked"));
    EXPECT_THAT(stage.log.takeErrors(), testing::Contains(HasSubstr("fog of map 2")));
  }
}

// Unread, a map's fog is not written over, not even once the lock has gone.
TEST(Storage, AMapWhoseFogCannotBeReadLeavesItsFogAsStored) {
  Stage stage;
  prepareSave(stage.playerData(), Progress::Early);
  // A row added or dropped changes the count, and a corner value changed alone changes the sum.
  const std::string fog =
      "SELECT count(*), sum(leftTopValue + rightTopValue + rightBottomValue + leftBottomValue) "
      "FROM map1";
  const std::string exp = "SELECT num FROM honor WHERE id = 'Exp'";
  const std::string before = stage.save.row(fog) + " " + stage.save.row(exp);
  {
    sql::Database other(stage.playerData().dbPath());
    other.execute("BEGIN EXCLUSIVE");
    openMap(stage, 1);
    // Waited for inside the block, so the lock is still held when the map gives up.
    stage.waitForText(stage.words().LoadFailed);
  }
  stage.log.takeErrors();
  // Nothing holds the file now, so a write on closing would get through and show in the
  // comparison.
  stage.close();
  EXPECT_EQ(stage.save.row(fog) + " " + stage.save.row(exp), before);
}

TEST(Storage, ClosingTheGameStoresWhatAFullDiskHadRefused) {
  Stage stage;
  {
    const FaultyDisk disk(Fault::Full, stage.playerData().dbPath());
    stage.playerData().addItem("gas", 7);
  }
  stage.log.takeErrors();
  // No change follows the refused one, so closing is what has to store the 7 gas.
  stage.close();
  EXPECT_EQ(stage.save.item("gas"), 7);
}

TEST(Storage, TheGameAndItsOwnServerStartOnAFullDisk) {
  Driver driver({.usesTcp = true});
  driver.logIn();
  const fs::path file = driver.game().playerData.dbPath();
  driver.game().playerData.addItem("gas", 7);
  driver.reopen();
  {
    const FaultyDisk disk(Fault::Full, file);
    driver.logIn();
  }
  driver.log.takeErrors();
  // The 7 were added before the disk was full, so finding them shows that the save was read
  // although nothing could be written.
  EXPECT_EQ(driver.game().playerData.getItemNum("gas"), 7);
}

TEST(Storage, AReadOnlyFolderStopsTheProgramByNameInItsLanguage) {
  const TempFolder folder;
  // FaultyDisk sets the mode of a file along with that of its folder, so there has to be one.
  std::ofstream(folder / "1.db") << "";
  const FaultyDisk disk(Fault::ReadOnlyFolder, folder / "1.db");
  try {
    FolderLock lock(folder.path());
    FAIL() << "locked a read-only folder";
  } catch (const FolderLock::Refused& refused) {
    EXPECT_THAT(refused.what(), HasSubstr(folder.path().string()));
    for (const Edition edition : {Edition::English, Edition::Chinese}) {
      const Language language = edition == Edition::Chinese ? Language::Chinese : Language::English;
      // The first line is in the edition's words, the second is the system's own text, the same
      // for both.
      EXPECT_EQ(describe(refused, language),
                fillIn(test::tables(edition).words.FolderUnusable, folder.path().string()) + "\n" +
                    std::strerror(EACCES));
    }
  }
}

// The system would call it a file that exists.
TEST(Storage, ADataFolderBehindALinkToNothingIsNamedAsSuch) {
  const TempFolder folder;
  const fs::path link = folder / "data", target = folder / "gone";
  fs::create_symlink(target, link);
  // For the path below the link, the first line of the message names the path asked for, the
  // second still names the link itself.
  for (const fs::path& data : {link, link / "vesk"}) {
    SCOPED_TRACE(data);
    try {
      FolderLock lock(data);
      FAIL() << "locked a folder behind a link to nothing";
    } catch (const FolderLock::Refused& refused) {
      EXPECT_THAT(refused.what(), HasSubstr(link.string() + " is a link to " + target.string()));
      for (const Edition edition : {Edition::English, Edition::Chinese}) {
        const Words& words = test::tables(edition).words;
        const Language language =
            edition == Edition::Chinese ? Language::Chinese : Language::English;
        EXPECT_EQ(describe(refused, language),
                  fillIn(words.FolderUnusable, data.string()) + "\n" +
                      fillIn(words.FolderLinkToNothing, link.string(), target.string()));
      }
    }
  }
  // The attempt must not have made the missing folder through the link.
  EXPECT_FALSE(fs::exists(target));
}

TEST(Storage, ADamagedSaveLoadsInFullOrIsNamedAndLeftAlone) {
  // SQLite's default page size, so that each round spoils one page.
  constexpr std::size_t kPage = 4096;
  Driver driver;
  driver.logIn([](PlayerData& save) { prepareSave(save, Progress::Middle); });
  const fs::path file = driver.saveFile();
  const std::string sound = readFile(file).value();
  const PlayerState expected = readSave(file, driver.game().tables);

  for (std::size_t at = 0; at < sound.size(); at += kPage) {
    // With at = 4096, bytes 4096 to 8191 become zeros, then x, and last the file is cut after 6144
    // bytes, in the middle of that page.
    for (const std::string& damaged :
         {std::string(sound).replace(at, kPage, kPage, '\0'),
          std::string(sound).replace(at, kPage, kPage, 'x'), sound.substr(0, at + kPage / 2)}) {
      // The stream is a temporary, closed at the end of this statement, so the bytes are written
      // out before init opens the file.
      std::ofstream(file, std::ios::binary) << damaged;
      PlayerData data(driver.game().tables, driver.clock, driver.log);
      // Either outcome will do: a load equal to the sound save, or a refusal. A load that differs
      // in anything is the failure looked for.
      if (data.init(file)) {
        EXPECT_TRUE(expected == data) << "silently changed at " << at;
      } else {
        // Tries to provoke a write after the refusal; the comparison below would notice it.
        data.addItem("gas", 1);
      }
      EXPECT_TRUE(readFile(file) == damaged) << at;
    }
  }

  std::ofstream(file, std::ios::binary) << sound.substr(0, sound.size() / 2);
  driver.reopen();
  driver.logIn();
  driver.log.takeErrors();
  EXPECT_TRUE(driver.showsText(file.filename().string()));
  EXPECT_FALSE(driver.findKey("hub"));
}

}  // namespace
}  // namespace vesk::test
