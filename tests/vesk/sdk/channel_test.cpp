/*
 * Runs a Channel against a scripted SDK that records the calls it gets, while the four callbacks
 * passed to start() add their names to a string. Phone holds these parts together, and its sdk has
 * to be set up before start(), because the channel already logs in and places its toolbar there.
 * takeCalls() hands over the calls made since it was last asked, so the checks depend on their
 * order.
 */
#include "vesk/sdk/channel.h"

#include <gmock/gmock.h>

#include "support/scripted_channel.h"
#include "support/test_log.h"
#include "support/test_tables.h"
#include "sys/sys.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"

namespace vesk::test {
namespace {

using testing::ElementsAre;
using Result = UserPlugin::Result;

struct Phone {
  explicit Phone(Platform platform = Platform::Android) : sys{.targetPlatform = platform} {}

  Channel& start() {
    // Builds a callback that appends its name and a space, so one string shows which hooks ran,
    // how often and in what order. It captures this, so a Phone must stay where it is once
    // started.
    const auto hook = [this](const char* name) { return [this, name] { hooks += name; }; };
    channel.emplace(sdk, ChannelKeys{.appKey = "KEY"}, sys, bus, log)
        .start({hook("login "), hook("toast "), hook("restart "), hook("end ")});
    return *channel;
  }

  Sys sys;
  ScriptedChannel sdk;
  Vesk_EventMgr bus;
  TestLog log;
  // Empty until start(). Declared after the parts it is built from, so it is destroyed before
  // them.
  std::optional<Channel> channel;
  std::string hooks;  // those called
};

TEST(Channel, WhoSkipsTheChannelLoginAndWhoSellsForLess) {
  const struct {
    Platform platform;
    std::string id;
    bool hasPlugins, skips, isCheaper;
  } cases[] = {
      {Platform::Android, "100001", true, false, false},
      {Platform::Android, "600001", true, true, true},
      {Platform::Android, "800008", true, true, true},
      {Platform::IPhone, "100001", true, true, false},
      {Platform::IPad, "800008", true, true, true},
      {Platform::Android, "100001", false, true, false},
  };
  for (const auto& given : cases) {
    SCOPED_TRACE(&given - cases);
    Phone phone(given.platform);
    phone.sdk.id = given.id;
    phone.sdk.hasPlugins = given.hasPlugins;
    // A copy of its own, since setPrices() changes it and the untouched tables() give the prices
    // to compare with.
    Tables own = tables();
    phone.start().setPrices(own);
    // Who skips the login has the login hook run within start(), without a call to the SDK. For
    // 100001 on Android with plugins it is the reverse: one SDK login, and no hook yet.
    EXPECT_EQ(phone.hooks, given.skips ? "login " : "");
    EXPECT_EQ(std::ranges::count(phone.sdk.takeCalls(), "login"), given.skips ? 0 : 1);
    for (const auto& [good, lower] : {std::pair{"kuerzuobiao", 300}, {"tumuzuobiao", 1000}}) {
      EXPECT_EQ(own.shopConf.at(good).price,
                given.isCheaper ? lower : tables().shopConf.at(good).price);
    }
  }
}

TEST(Channel, EachUserResultHasItsEffect) {
  Phone phone;
  phone.start();
  EXPECT_THAT(phone.sdk.takeCalls(),
              ElementsAre("init KEY", "loadAllPlugins", "captureUncaughtErrors", "startSession",
                          "enableAnalytics", "startPush", "login", "toolbar top left"));
  const struct {
    Result result;
    std::string hooks;
    std::vector<std::string> calls;
  } cases[] = {
      {Result::InitSuccess},
      {Result::LoginNetworkError},
      {Result::LogoutFail},
      {Result::AccountSwitchSuccess},
      {Result::AccountSwitchFail},
      {Result::LoginCancel, "toast ", {"login"}},
      {Result::LoginFail, "toast ", {"login"}},
      {Result::LoginSuccess, "login "},
      {Result::LogoutSuccess, "restart "},
      {Result::ExitPage, "end ", {"stopSession", "end"}},
  };
  // All results go to the same phone in turn, so hooks and calls are emptied at each step, or one
  // case would show up in the next.
  for (const auto& given : cases) {
    SCOPED_TRACE(&given - cases);
    phone.sdk.report(given.result);
    EXPECT_EQ(std::exchange(phone.hooks, ""), given.hooks);
    EXPECT_EQ(phone.sdk.takeCalls(), given.calls);
  }
  EXPECT_EQ(phone.sys.UserID, "user-7");
}

TEST(Channel, CallsOnlyTheOptionalFunctionsThatAreSupported) {
  Phone phone;
  // With showToolBar missing, start() ends at "login" instead of "toolbar top left".
  phone.sdk.unsupported = {"showToolBar", "exit", "onReward"};
  Channel& channel = phone.start();
  EXPECT_EQ(phone.sdk.takeCalls().back(), "login");

  channel.exit();
  AnalyticsSDK& analytics = channel.analyticsSDK();
  const std::string level = AnalyticsSDK::levelId(1, "C1");
  analytics.onReward("gas", "Item_Type", 0, "why");
  analytics.onUse("gas", "Item_Type", -5, "why");
  analytics.startLevel(level, 1);
  analytics.failLevel(level, "1");
  analytics.finishLevel(level);
  // An AnalyticsSDK for Windows stays silent even though the plugin supports finishLevel: the list
  // below holds just one finishLevel, from the channel's own.
  AnalyticsSDK(phone.sdk.analyticsPlugin(), Platform::Windows).finishLevel(level);
  EXPECT_THAT(phone.sdk.takeCalls(),
              ElementsAre("onUse Item_Count=-5 Item_Id=gas Item_Type=Item_Type Use_Reason=why",
                          "startLevel Level_Id=[map1]C1 Seq_Num=1",
                          "failLevel Fail_Reason=1 Level_Id=[map1]C1", "finishLevel [map1]C1"));
}

}  // namespace
}  // namespace vesk::test
