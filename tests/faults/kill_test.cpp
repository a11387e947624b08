#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>

#include "base/files.h"
#include "support/monkey.h"
#include "support/prepared_saves.h"
#include "support/save_sql.h"

namespace vesk::test {
namespace {

constexpr int kKills = 50;  // from each of four saves

// SIGKILL after so much processor time. Writing takes little of that time and is when it matters,
// so the signal comes sooner when SQLite is about to make the last of so many writes.
void dieSoon(int writes, int micros) {
  static int writesLeft;
  writesLeft = writes;
  const auto countedWrite = +[](int file, const void* bytes, std::size_t size, off64_t at) {
    if (--writesLeft == 0) raise(SIGKILL);
    return pwrite64(file, bytes, size, at);
  };
  sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
  files->xSetSystemCall(files, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(countedWrite));

  sigevent event{.sigev_signo = SIGKILL, .sigev_notify = SIGEV_SIGNAL};
  const itimerspec when{.it_value = {.tv_nsec = micros * 1000L}};
  timer_t timer{};
  if (timer_create(CLOCK_PROCESS_CPUTIME_ID, &event, &timer) != 0) std::abort();
  timer_settime(timer, 0, &when, nullptr);
}

// Each round forks the running game. The child plays on, on the real file, until it is killed. The
// parent then puts the file back and makes the same moves itself, which shows what the file holds
// before and after the move in which the child died.
class KillTest : public testing::TestWithParam<std::optional<Progress>> {
 protected:
  ~KillTest() override { munmap(&movesDone, sizeof movesDone); }

  // Moves the save, as the dead process left it, to `remains`.
  void killChildAtPlay(const std::filesystem::path& file) {
    const std::string before = readFile(file).value();
    const std::string journal = file.string() + "-journal";
    movesDone = 0;
    const int writes = random.between(1, 25);
    const int micros = random.between(1, 30'000);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      dieSoon(writes, micros);
      [this]() noexcept {
        for (;; ++movesDone) monkey.move();
      }();
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it died by itself";

    std::filesystem::remove(remains.string() + "-journal");
    if (std::filesystem::exists(journal)) {
      std::filesystem::rename(journal, remains.string() + "-journal");
      ++killsWhileWriting;
    }
    std::filesystem::rename(file, remains);
    std::ofstream(file, std::ios::binary) << before;
  }

  Driver driver;
  Monkey monkey{driver, 7};
  Random random{7};
  const std::filesystem::path remains = driver.folder / "remains.db";
  std::atomic<int>& movesDone =
      *new (mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                 MAP_SHARED | MAP_ANONYMOUS, -1, 0)) std::atomic<int>;
  int killsWhileWriting = 0;
};

TEST_P(KillTest, TheSaveHoldsWholeActionsOnly) {
  driver.logIn([](PlayerData& save) {
    if (GetParam()) prepareSave(save, *GetParam());
  });
  const std::filesystem::path file = driver.saveFile();
  for (int round = 0; round < kKills; ++round) {
    ASSERT_NO_FATAL_FAILURE(killChildAtPlay(file));
    for (int move = 0; move < movesDone; ++move) monkey.move();
    const auto before = SaveSql(file).contents();
    monkey.move();
    const auto after = SaveSql(file).contents();

    // The game comes first, so that it is the one to meet the journal.
    PlayerData nextRun(driver.game().tables, driver.clock, driver.log);
    ASSERT_TRUE(nextRun.init(remains));
    ASSERT_EQ(SaveSql(remains).row("PRAGMA integrity_check"), "ok");
    if (const auto found = SaveSql(remains).contents(); found != before) {
      ASSERT_EQ(found, after) << "round " << round << testing::PrintToString(driver.texts());
    }
  }
  RecordProperty("killsWhileWriting", killsWhileWriting);
  EXPECT_GT(killsWhileWriting, 0) << "the test has lost its aim";
}

INSTANTIATE_TEST_SUITE_P(From, KillTest,
                         testing::Values(std::nullopt, Progress::Early, Progress::Middle,
                                         Progress::Late));

}  // namespace
}  // namespace vesk::test
