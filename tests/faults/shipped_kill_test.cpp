#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "base/files.h"
#include "base/random.h"
#include "faults/child.h"
#include "faults/recorder/save_recorder.h"
#include "support/driver.h"
#include "support/prepared_saves.h"
#include "support/save_sql.h"
#include "vesk/playerdata/player_data.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Small, since the software renderer draws every frame.
constexpr int kWidth = 320;
constexpr int kHeight = 480;
constexpr double kLongestPlay = 3;  // seconds from the load of the save to the kill
constexpr auto kLongestStart = 60s;
constexpr std::array kPauses{0.0, 0.02, 0.1, 0.2, 0.2, 0.5, 0.5, 1.0};
#ifdef VESK_SANITIZER_RUNTIME
// Which must be the first library that the game loads.
constexpr const char* kPreload = VESK_SANITIZER_RUNTIME " " VESK_SAVE_RECORDER;
#else
constexpr const char* kPreload = VESK_SAVE_RECORDER;
#endif

// What the recorder saw of one run of the game.
struct Recording {
  bool isLoaded = false;
  bool isDying = false;                           // the recorder killed it
  std::vector<std::vector<std::string>> commits;  // what the file held after each
  bool isLastDone = false;                        // the last commit has succeeded

  explicit Recording(const fs::path& file) {
    std::ifstream lines(file);
    std::optional<std::vector<std::string>> open;
    for (std::string line; std::getline(lines, line);) {
      if (open && line.starts_with("end ")) {
        commits.push_back(*std::exchange(open, std::nullopt));
        isLastDone = false;
      } else if (open) {
        open->push_back(line);
      } else if (line.starts_with("commit ")) {
        open.emplace();
      } else {
        isLoaded |= line == "loaded";
        isDying |= line == "dying";
        isLastDone |= line.starts_with("done ");
      }
    }
  }
};

// Random presses, holds, drags and turns of the wheel, for one xdotool command line, until
// `seconds` have passed. The mouse is a finger. Most presses fall beside the middle of the window,
// where the squad stands on the map, on the side to which it is heading for a while; many fall
// low in the middle, where a place's dialog has its buttons.
std::vector<std::string> playFor(double seconds, Random& random) {
  std::vector<std::string> words{"xdotool"};
  const auto add = [&](std::initializer_list<std::string> more) {
    words.insert(words.end(), more);
  };
  constexpr std::array<std::array<int, 2>, 4> kHeadings{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  auto heading = kHeadings[0];
  const auto moveTo = [&](double aim) {
    int x = random.between(0, kWidth - 1), y = random.between(0, kHeight - 1);
    if (aim < 0.55) {
      if (random.real() < 0.3) heading = random.pick(kHeadings);
      x = kWidth / 2 + heading[0] * kWidth * 100 / 640;  // 100 of the screen's 640 units
      y = kHeight / 2 + heading[1] * kWidth * 100 / 640;
    } else if (aim < 0.8) {
      x = random.between(kWidth * 3 / 8, kWidth * 5 / 8);
      y = random.between(kHeight * 3 / 4, kHeight * 15 / 16);
    }
    add({"mousemove", std::to_string(x), std::to_string(y)});
  };
  const auto wait = [&](double pause) {
    add({"sleep", std::to_string(pause)});
    seconds -= pause;
  };
  while (seconds > 0) {
    const double kind = random.real();
    moveTo(random.real());
    if (kind < 0.95) add({"mousedown", "1"});
    if (kind < 0.8) {
      wait(0.03);
    } else if (kind < 0.85) {
      wait(random.real(0.1, 2));
    } else if (kind < 0.95) {
      for (int step = 0; step < 3; ++step) {
        moveTo(1);
        wait(0.05);
      }
    } else {
      add({"click", "--repeat", std::to_string(random.between(1, 5)),
           random.between(0, 1) ? "4" : "5"});
    }
    if (kind < 0.95) add({"mouseup", "1"});
    wait(random.pick(kPauses));
  }
  return words;
}

// The rows that only one of the two holds, a few of them.
std::string difference(const std::vector<std::string>& found,
                       const std::vector<std::string>& expected) {
  std::string text;
  int shown = 0;
  for (const auto& [rows, others, mark] :
       {std::tuple{&found, &expected, "\n+ "}, {&expected, &found, "\n- "}}) {
    for (const std::string& row : *rows) {
      if (shown < 10 && std::ranges::find(*others, row) == others->end()) {
        text += mark + row;
        ++shown;
      }
    }
  }
  return text.empty() ? " the same rows in another order" : text;
}

struct Start {
  const char* name;
  Progress progress;
  int kills;
};
const Start kStarts[] = {
    {"Early", Progress::Early, 67}, {"Middle", Progress::Middle, 67}, {"Late", Progress::Late, 66}};

// The shipped program, in a real window, with its music thread and its own server, is killed at a
// random moment of play; each time the next run goes on with what it left. A recorder preloaded
// into it notes what each commit of the save holds, and sometimes kills it just before one of the
// save's writes.
class ShippedKillTest : public testing::TestWithParam<Start> {
 protected:
  void SetUp() override {
    driver.logIn();  // makes the player, with the game's own server in the same folder
    save = driver.game().playerData.dbPath();
    tables = std::make_unique<Tables>(driver.game().tables);
    driver.close();
    PlayerData prepared(*tables, driver.clock, driver.log);
    ASSERT_TRUE(prepared.init(save));
    prepareSave(prepared, GetParam().progress);
    // A map that has been seen, since a first visit begins with its story, and often again.
    sortieMap = prepared.player.mapid - (GetParam().progress == Progress::Early);
    dropAtSomePlace(prepared, sortieMap, random);
  }

  // Plays and kills the game once. Failures are the test's; what happened is counted.
  void killAtPlay() {
    const std::vector<std::string> before = SaveSql(save).contents();
    fs::remove(recording);
    fs::remove(output);
    const int writes = random.real() < 0.6 ? random.between(1, 24) : 0;
    const double play = random.real(0, kLongestPlay);
    {
      Child game(
          {shippedAssetsFolder().parent_path() / "bin/vesk", "--data-dir", driver.folder.path(),
           "--lang", "en", "--window", std::to_string(kWidth) + "x" + std::to_string(kHeight)},
          {"DISPLAY=" + display.name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
           "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", std::string("LD_PRELOAD=") + kPreload,
           std::string(recorder::kSave) + "=" + save.string(),
           std::string(recorder::kLog) + "=" + recording.string(),
           std::string(recorder::kDieAtWrite) + "=" + std::to_string(writes)},
          output);
      // The recorder's first line.
      const auto isLoaded = [&] {
        std::string word;
        std::ifstream(recording) >> word;
        return word == "loaded";
      };
      const auto startEnd = SteadyClock::now() + kLongestStart;
      while (game.isRunning() && !isLoaded()) {
        ASSERT_TRUE(SteadyClock::now() < startEnd) << "it did not load the save\n" << gameOutput();
        std::this_thread::sleep_for(5ms);
      }
      const Child hands(playFor(play + 1, random), {"DISPLAY=" + display.name}, output);
      const auto killAt = SteadyClock::now() + std::chrono::duration<double>(play);
      while (game.isRunning() && SteadyClock::now() < killAt) std::this_thread::sleep_for(1ms);
      const int status = game.kill();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it ended by itself\n"
                                                                      << gameOutput();
    }

    const Recording seen(recording);
    ASSERT_TRUE(seen.isLoaded);
    ++kills;
    killsByRecorder += seen.isDying;
    killsWhileWriting += fs::exists(save.string() + "-journal");
    killsInCommit += !seen.commits.empty() && !seen.isLastDone;
    commits += static_cast<int>(seen.commits.size());

    // The game comes first, so that it is the one to meet the journal.
    PlayerData nextRun(*tables, driver.clock, driver.log);
    ASSERT_TRUE(nextRun.init(save));
    ASSERT_EQ(SaveSql(save).row("PRAGMA integrity_check"), "ok");
    const auto& after = seen.commits.empty() ? before : seen.commits.back();
    const auto& previous = seen.commits.size() > 1 ? seen.commits.end()[-2] : before;
    const auto found = SaveSql(save).contents();
    if (seen.isLastDone || found != previous) {
      ASSERT_TRUE(found == after) << "kill " << kills << ", after " << seen.commits.size()
                                  << " commits, the last " << (seen.isLastDone ? "" : "not ")
                                  << "done:" << difference(found, after);
    }
    killsAfterChange += found != before;
    // Each step on a map is stored, and seldom anything in the hub.
    if (!nextRun.player.temp.m_MapId) dropAtSomePlace(nextRun, sortieMap, random);
  }

  std::string gameOutput() const { return readFile(output).value_or(""); }

  Driver driver{{.usesTcp = true}};
  const XServer display{driver.folder / "display.log", kWidth, kHeight};
  const fs::path recording = driver.folder / "recording";
  const fs::path output = driver.folder / "game.log";
  fs::path save;
  std::unique_ptr<Tables> tables;
  int sortieMap = 0;
  Random random{static_cast<std::uint64_t>(GetParam().progress) + 7};
  int kills = 0, killsByRecorder = 0, killsWhileWriting = 0, killsInCommit = 0, commits = 0,
      killsAfterChange = 0;
};

TEST_P(ShippedKillTest, TheSaveHoldsWholeActionsOnly) {
  for (int round = 0; round < GetParam().kills; ++round) ASSERT_NO_FATAL_FAILURE(killAtPlay());
  for (const auto& [name, count] : {std::pair{"killsByRecorder", killsByRecorder},
                                    {"killsWhileWriting", killsWhileWriting},
                                    {"killsInCommit", killsInCommit},
                                    {"killsAfterChange", killsAfterChange},
                                    {"commits", commits}}) {
    RecordProperty(name, count);
  }
  // Some kills must have cut a commit short, and some must have come after play had stored more.
  EXPECT_GT(killsWhileWriting, 0) << "the test has lost its aim";
  EXPECT_GT(killsInCommit, 0) << "the test has lost its aim";
  EXPECT_GT(killsAfterChange, 0) << "the play stored nothing";
}

INSTANTIATE_TEST_SUITE_P(From, ShippedKillTest, testing::ValuesIn(kStarts),
                         [](const auto& start) { return start.param.name; });

}  // namespace
}  // namespace vesk::test
