/*
 * Plays random gestures from a new player's game and from three prepared saves, and checks the
 * counts and the log after each gesture of a sitting's main run. A sitting then has to show that
 * play can still go on, and that the save file holds what the game has in memory, before the game
 * is reopened for the next one. One seed decides the language, the screen height and the gestures,
 * so a failing play can be repeated.
 */
#include "support/monkey.h"

#include <gtest/gtest.h>

#include "support/prepared_saves.h"
#include "vesk/playerdata/save_reader.h"
#include "vesk/roam/roam_controller.h"

namespace vesk::test {
namespace {

// 200,000 gestures under the sanitizers, and a taste of them in the plain build.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSeeds = 10;
constexpr int kSittings = 10;
#else
// Four starts, one seed, four sittings of 500 gestures: 8,000 in all, besides those that end each
// sitting.
constexpr int kSeeds = 1;
constexpr int kSittings = 4;
#endif
constexpr int kGestures = 500;  // a sitting

struct Start {
  const char* name;
  std::optional<Progress> progress;  // none: a new player, in the tutorial
};
const Start kStarts[] = {{"New", {}},
                         {"Early", Progress::Early},
                         {"Middle", Progress::Middle},
                         {"Late", Progress::Late}};

class MonkeyTest : public testing::TestWithParam<std::tuple<Start, int>> {
 protected:
  // Zero is a valid count; the first negative one ends the check and is named in the failure.
  testing::AssertionResult isSound() {
    const PlayerData& data = driver.game().playerData;
    const auto negative = [](const Id& id) {
      return testing::AssertionFailure() << "a negative count of " << id;
    };
    for (const auto& [id, row] : data.item) {
      if (row.num < 0) return negative(id);
    }
    for (const auto& [id, count] : data.player.temp.item) {
      if (count < 0) return negative(id);
    }
    for (const auto& [id, row] : data.arms) {
      if (row.num < 0) return negative(id);
    }
    if (driver.log.hasErrors()) return testing::AssertionFailure() << "an error was logged";
    return testing::AssertionSuccess();
  }

  // Whether play goes on: sooner or later the hub opens anew or the squad takes a step.
  bool getsAway() {
    const Handle<> hub = driver.findKey("hub");
    const Cell cell = driver.game().roam->sortie.cell;
    for (int i = 0; i < 3000; ++i) {
      monkey.gesture();
      // If the hub was open at the start, finding it again proves nothing, so only a change of
      // cell counts then.
      if (driver.game().roam->sortie.cell != cell || (!hub && driver.findKey("hub"))) return true;
    }
    return false;
  }

  // Reads the file while the game is still open, so a change that waits for closing to be stored
  // would show up as a difference.
  void expectAllIsStored() {
    const PlayerData& data = driver.game().playerData;
    const PlayerState stored = readSave(data.dbPath(), data.tables());
    EXPECT_EQ(stored.item, data.item);
    EXPECT_EQ(stored.arms, data.arms);
    EXPECT_EQ(stored.army, data.army);
    EXPECT_EQ(stored.basic, data.basic);
    EXPECT_EQ(stored.make, data.make);
    EXPECT_EQ(stored.honor, data.honor);
    EXPECT_EQ(stored.mineral, data.mineral);
    EXPECT_EQ(stored.commander, data.commander);
    EXPECT_EQ(stored.talenttrees, data.talenttrees);
    EXPECT_EQ(stored.player.temp.item, data.player.temp.item);
  }

  // `--gtest_random_seed=N` gives other plays.
  const std::uint64_t seed = std::get<int>(GetParam()) + 100 * GTEST_FLAG_GET(random_seed);
  // Members are made in the order of declaration: `seed` comes before all that start from it, and
  // `random` before `driver`, whose height it picks.
  Random random{seed};
  Driver driver{{.language = seed % 2 ? Language::Chinese : Language::English,
                 .height = random.pick(std::vector{854.f, 960.f, 1138.f}),
                 .seed = seed}};
  Monkey monkey{driver, seed};
};

TEST_P(MonkeyTest, BreaksNothingAndIsNeverStuck) {
  const std::optional<Progress> progress = std::get<Start>(GetParam()).progress;
  for (int sitting = 0; sitting < kSittings; ++sitting) {
    SCOPED_TRACE(fmt::format("sitting {}", sitting));
    driver.logIn([&](PlayerData& save) {
      // The save is prepared once; later sittings go on with what play has left. Odd sittings
      // begin at some place on the player's map, except for a new player, who is never moved.
      if (progress && sitting == 0) prepareSave(save, *progress);
      if (progress && sitting % 2 == 1) dropAtSomePlace(save, save.player.mapid, random);
    });
    for (int i = 0; i < kGestures; ++i) {
      monkey.gesture();
      ASSERT_TRUE(isSound()) << testing::PrintToString(driver.texts());
    }
    ASSERT_TRUE(getsAway()) << "stuck at " << testing::PrintToString(driver.texts());
    // The game is closed wherever it stands.
    for (int i = random.between(0, 30); i > 0; --i) monkey.gesture();
    expectAllIsStored();
    ASSERT_TRUE(isSound());
    driver.reopen();
  }
}

INSTANTIATE_TEST_SUITE_P(From, MonkeyTest,
                         testing::Combine(testing::ValuesIn(kStarts), testing::Range(0, kSeeds)),
                         [](const auto& info) {
                           // The start and the seed's index make the name, as in `Early0`.
                           return fmt::format("{}{}", std::get<Start>(info.param).name,
                                              std::get<int>(info.param));
                         });

}  // namespace
}  // namespace vesk::test
