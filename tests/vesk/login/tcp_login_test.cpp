#include <gtest/gtest.h>

#include <csignal>

#include "base/files.h"
#include "support/driver.h"
#include "support/server_process.h"
#include "vesk/vesk/online.h"

namespace vesk::test {
namespace {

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

TEST(TcpLogin, AGameLogsInAgainUnseenAfterTheServerClosesItsIdleConnection) {
  ServerProcess server({"--idle-timeout=1"});
  Driver ada({.config = {.server = server.address}, .usesTcp = true, .deviceId = "a"});
  ada.logIn();
  int logins = 0;
  ada.game().bus.registerHandler<Vesk_Events::LS_C_LOGIN_LS>(
      "test", [&](const Record& reply) { logins += reply.integer("code") == emLoginLS_Success; });
  const std::string save = ada.game().sys.dbName;
  bool isSeen = false;
  ASSERT_TRUE(playUntil(ada, [&] {
    isSeen = isSeen || ada.findKey("toast") || ada.findKey("nickname") ||
             ada.game().veskPublic.isLoadingShown() || !ada.hasEntered();
    return logins == 2;
  }));
  EXPECT_TRUE(ada.log.has("Connect_Close_Logic"));
  EXPECT_FALSE(isSeen);
  EXPECT_EQ(ada.game().sys.dbName, save);
  EXPECT_EQ(ada.client().info.get_PlayerInfo_Rank(), 101);
}

TEST(TcpLogin, AGameIsToldWhenItsAddressHasMadeItsAccountsForTheDay) {
  ServerProcess server({"--accounts-per-address=1"});
  const Config config{.server = server.address};
  Driver ada({.config = config, .usesTcp = true, .deviceId = "a"});
  ada.logIn();
  Driver bo({.config = config, .usesTcp = true, .deviceId = "b"});
  bo.beginLogIn();
  const std::string& refusal = bo.game().tables.words.Login_Reg_Max;
  ASSERT_TRUE(playUntil(bo, [&] { return bo.showsText(refusal); }));
  bo.advance(5);
  EXPECT_FALSE(bo.hasEntered());
  EXPECT_FALSE(bo.game().veskPublic.isLoadingShown());

  ada.reopen();
  ada.logIn();
}

}  // namespace
}  // namespace vesk::test
