#include <gtest/gtest.h>

#include <csignal>

#include "base/files.h"
#include "base/text.h"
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

TEST(TcpLogin, AServerThatCantBeReachedIsNamedUnderTheWaitUntilItAnswers) {
  EXPECT_EQ(hostAndPort("::1", 9002), "[::1]:9002");
  for (const Language language : {Language::English, Language::Chinese}) {
    SCOPED_TRACE(static_cast<int>(language));
    ServerProcess server;
    server.stop(SIGKILL);  // its ports stay known
    Driver driver({.language = language, .config = {.server = server.address}, .usesTcp = true});
    int failures = 0;
    driver.game().bus.registerHandler<Vesk_Events::CC_ACCOUNT_SERVER_CONNECT_FAIL>(
        "test", [&] { ++failures; });
    driver.beginLogIn();
    const Words& words = driver.game().tables.words;
    const std::string named =
        fillIn(words.ServerUnreachable, fmt::format("127.0.0.1:{}", server.address.accountPort));
    bool isAlwaysWaiting = true;
    ASSERT_TRUE(playUntil(driver, [&] {
      Node* overlay = driver.findKey("loading");
      isAlwaysWaiting = isAlwaysWaiting && overlay && driver.findText(words.PleaseWait, overlay);
      return driver.showsText(named);
    }));
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(isAlwaysWaiting) << "the wait went between two attempts";
    EXPECT_FALSE(driver.hasEntered());

    server.start();
    ASSERT_TRUE(playUntil(driver, [&] { return driver.log.has("//Connect_Success_Account"); }));
    EXPECT_FALSE(driver.showsText(named));
    ASSERT_TRUE(playUntil(driver, [&] { return driver.findKey("nickname") != nullptr; }));
  }
}

TEST(TcpLogin, ARefusedLoginStaysSaidUntilATapTriesAgain) {
  for (const Language language : {Language::English, Language::Chinese}) {
    SCOPED_TRACE(static_cast<int>(language));
    ServerProcess server({"--accounts-per-address=1"});
    const Config config{.server = server.address};
    Driver ada({.language = language, .config = config, .usesTcp = true, .deviceId = "a"});
    ada.logIn();
    Driver bo({.language = language, .config = config, .usesTcp = true, .deviceId = "b"});
    const Words& words = bo.game().tables.words;
    bo.beginLogIn();
    ASSERT_TRUE(playUntil(bo, [&] { return bo.showsText(words.Login_Reg_Max); }));
    bo.advance(5);
    EXPECT_EQ(bo.texts(), (std::vector{words.Login_Reg_Max, words.TapToRetry}));
    EXPECT_FALSE(bo.game().veskPublic.isLoadingShown());
    EXPECT_FALSE(bo.hasEntered());

    ada.reopen();
    ada.logIn();  // an account that exists is never limited
    EXPECT_EQ(server.stop(SIGTERM), 0);
    server.start();  // which forgets the day's accounts
    bo.tap(bo.game().sys.center);
    EXPECT_FALSE(bo.showsText(words.Login_Reg_Max));
    ASSERT_TRUE(playUntil(bo, [&] { return bo.findKey("nickname") != nullptr; }));
  }
}

}  // namespace
}  // namespace vesk::test
