#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>

#include "base/files.h"
#include "support/driver.h"
#include "vesk/vesk/online.h"

namespace vesk::test {
namespace {

// The real vesk-server.
class ServerProcess {
 public:
  ServerProcess() { start(); }
  ~ServerProcess() {
    if (pid_) stop(SIGKILL);
  }

  // On free ports at first, and then on the same ones.
  void start() {
    std::string words[] = {shippedAssetsFolder().parent_path() / "bin/vesk-server",
                           "--data-dir=" + folder_.path().string(),
                           "--account-port=" + std::to_string(address.accountPort),
                           "--logic-port=" + std::to_string(address.logicPort)};
    char* arguments[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), {}};
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    ASSERT_EQ(posix_spawn(&pid_, arguments[0], &actions, nullptr, arguments, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::FILE* lines = fdopen(output[0], "r");
    EXPECT_EQ(std::fscanf(lines, "Listening on 127.0.0.1:%hu:%hu", &address.accountPort,
                          &address.logicPort),
              2);
    std::fclose(lines);
  }

  int stop(int signal) {
    kill(pid_, signal);
    int status = 0;
    waitpid(std::exchange(pid_, 0), &status, 0);
    return status;
  }

  ServerAddress address{"127.0.0.1", 0, 0};

 private:
  TempFolder folder_;
  pid_t pid_ = 0;
};

// Lets game time go on as well, for the retries.
bool playUntil(Driver& driver, const std::function<bool()>& condition) {
  return driver.awaitNetwork([&] {
    driver.frame();
    return condition();
  });
}

TEST(TcpLogin, AnEmptyFolderIsAllThatAGameNeeds) {
  Driver driver({.usesTcp = true, .deviceId = ""});
  const auto startUntil = [&](const std::function<bool()>& condition) {
    driver.reopen();
    driver.start();
    return playUntil(driver, condition);
  };
  const auto asksForName = [&] { return driver.findKey("nickname") != nullptr; };
  const auto hasEntered = [&] { return driver.hasEntered(); };
  const auto accept = [&] {
    driver.tapText(driver.game().tables.words.StartTheJourney);
    EXPECT_TRUE(driver.awaitNetwork(hasEntered));
    return driver.game().sys.dbName;
  };
  ASSERT_TRUE(startUntil(asksForName));
  const std::string save = accept();
  ASSERT_TRUE(startUntil(hasEntered));

  driver.close();
  const auto state = driver.folder / server::World::kFileName;
  ASSERT_TRUE(writeFile(state, readFile(state)->replace(4096, 4096, 4096, 'x')));  // the accounts
  ASSERT_TRUE(startUntil(asksForName));
  EXPECT_EQ(accept(), save);
}

TEST(TcpLogin, TwoGamesShareAServerAndOutliveItsDeath) {
  ServerProcess server;
  const Config config{.server = server.address};
  Driver ada({.config = config, .usesTcp = true, .deviceId = "a", .nickname = "Ada"});
  Driver bo({.config = config, .usesTcp = true, .deviceId = "b", .nickname = "Bo"});
  ada.logIn();
  bo.logIn();
  PlayerInfo& info = bo.client().info;
  EXPECT_EQ(info.get_PlayerInfo_Rank(), 102);

  server.stop(SIGKILL);
  info.set_PlayerInfo_Rank(0);
  ASSERT_TRUE(playUntil(bo, [&] { return bo.log.has("Connect_Faild_Logic"); }));
  server.start();
  ASSERT_TRUE(playUntil(bo, [&] { return info.get_PlayerInfo_Rank() == 102; }));

  Record ranking;
  bo.game().bus.registerHandler<Vesk_Events::LS_C_GET_RANK>(
      "test", [&](const Record& reply) { ranking = reply; });
  bo.client().logic.C_LS_GET_RANK();
  ASSERT_TRUE(bo.awaitNetwork([&] { return !ranking.list("ranks").empty(); }));
  EXPECT_EQ(ranking.list("ranks").rbegin()[1].text("nickname"), "Ada");
  EXPECT_EQ(server.stop(SIGTERM), 0);
}

}  // namespace
}  // namespace vesk::test
