/*
 * Tests what is kept in the data folder: the device id, the settings and the lock. Each test has a
 * temporary folder of its own, and a second object on the same path plays the next run of the
 * program, so what it reads must come from the disk.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "platform/folder_lock.h"
#include "platform/native_bridge.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"
#include "support/test_log.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::SizeIs;
using testing::ThrowsMessage;

struct DataFolder : testing::Test {
  TempFolder folder;
  TestLog log;
};

TEST_F(DataFolder, EachInstallKeepsADeviceIdOfItsOwn) {
  const std::string id = DesktopBridge(folder.path(), log).GetUUID();
  EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(DesktopBridge(folder.path(), log).GetUUID(), id);
  EXPECT_NE(DesktopBridge(TempFolder().path(), log).GetUUID(), id);
  EXPECT_EQ(fs::status(folder / "device-id").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DataFolder, ADeviceIdThatCannotBeKeptStillServesTheRun) {
  // The folder does not exist, so the id cannot be written. The second call must still give the
  // same id, and both calls together log one error.
  DesktopBridge bridge(folder / "missing", log);
  const std::string id = bridge.GetUUID();
  EXPECT_THAT(id, SizeIs(32));
  EXPECT_EQ(bridge.GetUUID(), id);
  EXPECT_THAT(log.takeErrors(), SizeIs(1));
}

TEST_F(DataFolder, TheDesktopResolvesHostNames) {
  DesktopBridge bridge(folder.path(), log);
  EXPECT_EQ(bridge.GetDomainIP("localhost"), "127.0.0.1");
  EXPECT_EQ(bridge.GetDomainIP(""), "");
}

TEST_F(DataFolder, SettingsAreStoredAtOnceWithTheirTypes) {
  FileSettingsStore settings(folder.path(), log);
  settings.set("type", 2);
  settings.set("flag", true);
  settings.set("code", "指挥官\n");

  const FileSettingsStore again(folder.path(), log);
  EXPECT_EQ(again.get<std::int64_t>("type"), 2);
  EXPECT_TRUE(again.get<bool>("flag"));
  EXPECT_EQ(again.get<std::string>("code"), "指挥官\n");
  // A value of another type counts as absent: "code" holds text, so the fallback 7 comes back.
  EXPECT_EQ(again.get<std::int64_t>("code", 7), 7);
  EXPECT_TRUE(again.get("absent", true));
}

TEST_F(DataFolder, DamagedSettingsStartAnew) {
  ASSERT_TRUE(writeFile(folder / "settings.json", "{\"type\": "));
  FileSettingsStore(folder.path(), log).set("type", 2);
  EXPECT_THAT(log.takeErrors(), SizeIs(1));
  EXPECT_EQ(FileSettingsStore(folder.path(), log).get<std::int64_t>("type"), 2);
}

TEST_F(DataFolder, OnlyOneProgramHoldsIt) {
  // The lock lives only as long as the call, so a successful `take` leaves the folder free again.
  const auto take = [&] { FolderLock lock(folder / "new/vesk"); };
  {
    const FolderLock first(folder / "new/vesk");
    EXPECT_THAT(take, ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
  }
  EXPECT_NO_THROW(take());
  // A path that cannot serve as a folder must be told apart from one that is held.
  EXPECT_THAT([&] { FolderLock lock(folder / "new/vesk/lock"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("can't use")));
}

}  // namespace
}  // namespace vesk::test
