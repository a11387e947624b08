#include <gmock/gmock.h>

#include "base/files.h"
#include "server/world.h"
#include "support/driver.h"

namespace vesk::test {
namespace {

using server::World;

// What lies at the server's file and beside it, by name: the bytes of each.
std::map<std::string, std::string> serverFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(World::kFileName)) found[name] = readFile(entry).value_or("?");
  }
  return found;
}

// A player whom the game's own server knew comes back to a file that it cannot use: the file stays
// as it is, and the nickname screen says that the arena is not kept this time.
TEST(OwnServer, ThatCannotUseItsFileLeavesItAndSaysTheArenaIsNotKept) {
  for (const Language language : {Language::English, Language::Chinese}) {
    Driver driver({.language = language, .usesTcp = true});
    const auto asksForName = [&] {
      return driver.awaitNetwork([&] {
        driver.frame();
        return driver.findKey("nickname") != nullptr;
      });
    };
    driver.beginLogIn();
    const std::string notKept = driver.game().tables.words.ArenaNotKept;
    ASSERT_FALSE(notKept.empty());
    ASSERT_TRUE(asksForName());
    EXPECT_FALSE(driver.showsText(notKept));
    driver.tapText(driver.game().tables.words.StartTheJourney);
    ASSERT_TRUE(driver.awaitNetwork([&] { return driver.hasEntered(); }));
    driver.close();

    // Another program's, at the server's name.
    const auto file = driver.folder / World::kFileName;
    for (const auto& [name, bytes] : serverFiles(driver.folder.path())) {
      std::filesystem::remove(driver.folder / name);
    }
    sql::Database(file).execute("CREATE TABLE notes (text TEXT)");
    const auto before = serverFiles(driver.folder.path());
    driver.reopen();
    driver.beginLogIn();
    ASSERT_TRUE(asksForName());
    EXPECT_TRUE(driver.showsText(notKept));
    EXPECT_TRUE(driver.log.has("the arena is not kept this time"));
    EXPECT_EQ(serverFiles(driver.folder.path()), before);
  }
}

}  // namespace
}  // namespace vesk::test
