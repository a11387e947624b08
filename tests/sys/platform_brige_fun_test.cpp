/*
 * Checks which native calls PlatformBrigeFun makes on each platform, what it returns when they
 * fail, and what it does with an account SDK's result. The fixture is itself the bridge under the
 * object: it notes each call as a line and gives back one common answer, which a test may change
 * or clear. The callbacks for saving, toasts and hiding note into the same list, so an expected
 * list also settles the order between them.
 */
#include "sys/platform_brige_fun.h"

#include <gmock/gmock.h>

#include "support/test_log.h"
#include "sys/sys.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"

namespace vesk::test {
namespace {

using testing::ElementsAre;
using Calls = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so the calls, the answer and the log start
// afresh.
struct Bridge : testing::Test, NativeBridge {
  std::string GetUUID() override { return note("GetUUID()").value_or(""); }
  std::string GetDomainIP(const std::string& host) override {
    return note("GetDomainIP(" + host + ")").value_or("");
  }
  void OpenWinUrl(const std::string& url) override { note("OpenWinUrl(" + url + ")"); }
  Answer callAndroid(std::string_view method, const AndroidArgument& argument,
                     AndroidResult result) override {
    // Formats whichever type the argument holds and marks a call that wants text back: GetUUID
    // with 1 becomes "android GetUUID(1) text".
    return note(std::visit(
        [&](const auto& held) {
          return fmt::format("android {}({}){}", method, held,
                             result == AndroidResult::Text ? " text" : "");
        },
        argument));
  }
  Answer callIos(std::string_view method, const std::optional<std::string>& arg1) override {
    // A missing argument and an empty one look the same in the list.
    return note(fmt::format("ios {}({})", method, arg1.value_or("")));
  }
  Answer note(std::string call) {
    calls.push_back(std::move(call));
    return answer;
  }

  // Without a value it plays a failed call.
  Answer answer = "answer";
  Calls calls;
  Sys sys;
  Vesk_EventMgr bus;
  TestLog log;
  // Declared last, because it is built from the members above and has to be destroyed before them.
  PlatformBrigeFun fun{sys,
                       *this,
                       bus,
                       log,
                       {[this](auto& token, auto& code) { note("save " + token + " " + code); },
                        [this](auto& text) { note("toast " + text); }, [this] { note("hide"); }}};
};

TEST_F(Bridge, EachPlatformCallsItsOwnFunctions) {
  const Calls desktop{"GetUUID()", "GetDomainIP(host)", "OpenWinUrl(url)"};
  const Calls android{"android GetAndroidDeviceType(1) text",
                      "android GetUUID(1) text",
                      "android GetDomainIP(host) text",
                      "android OpenURL(url)",
                      "android OpenHNSDK_Login(openHNSDK_LoginUI)",
                      "android SetDeviceUnLowEnergy(SetDeviceUnLowEnergy)"};
  const Calls ios{"ios GetUUID()", "ios GetDomainIP(host)", "ios OpenURL(url)",
                  "ios OpenHNSDK_Login(openHNSDK_LoginUI)",
                  "ios SetDeviceUnLowEnergy(SetDeviceUnLowEnergy)"};
  // The number is the device type that getUUID should report; 0 goes with the platform where no
  // native call is expected.
  const std::tuple<Platform, int, Calls> cases[] = {
      {Platform::Windows, 1, desktop}, {Platform::Linux, 1, desktop},
      {Platform::Android, 2, android}, {Platform::IPhone, 3, ios},
      {Platform::IPad, 3, ios},        {Platform::Other, 0, {}}};
  for (const auto& [platform, type, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(platform));
    sys.targetPlatform = platform;
    // All platforms run on one fixture, so the calls of the one before must go first.
    calls.clear();
    const auto device = fun.getUUID();
    EXPECT_EQ(device.type, type);
    EXPECT_EQ(device.id, type == 0 ? "uuid" : "answer");
    EXPECT_EQ(fun.getConnectIP("host"), type == 0 ? "0.0.0.0" : "answer");
    // The bridge's answer is handed on for type 3 alone; elsewhere openURL returns nothing, even
    // when the call was answered.
    EXPECT_EQ(fun.openURL("url"), type == 3 ? answer : std::nullopt);
    fun.openHNSDK_LoginUI();
    fun.SetDeviceUnLowEnergy();
    EXPECT_EQ(calls, expected);
  }
}

TEST_F(Bridge, FailedCallsAreLoggedAndGiveDefaults) {
  answer.reset();
  for (const Platform platform : {Platform::Windows, Platform::Android, Platform::IPad}) {
    sys.targetPlatform = platform;
    EXPECT_EQ(fun.getUUID().id, "uuid");
    // On Windows the failure reaches the object as an empty string, which it passes on; on the
    // other two it sees that no answer came and gives 0.0.0.0.
    EXPECT_EQ(fun.getConnectIP("host"), platform == Platform::Windows ? "" : "0.0.0.0");
    EXPECT_EQ(fun.openURL("url"), std::nullopt);
  }
  EXPECT_TRUE(log.has("Platform_Brige_Fun.getUUID error!!!"));
  EXPECT_TRUE(log.has("getConnectIP failed"));
}

TEST_F(Bridge, TheAccountSdkResultLogsInOrShowsAToastAndNoCredentialIsPrinted) {
  bus.registerHandler<Vesk_Events::CC_HNSDK_LOGIN_BACK>(
      "test", [&](const payload::AccountSdkLogin& login) {
        note(
            fmt::format("fire {} {} {} {}", login.appid, login.account, login.userid, login.token));
      });
  // The result code 0 counts as success both as a number and as text: each fires the event and
  // then saves. With -1 there is a toast and a hide, and neither event nor save.
  fun.onHNSDK_UserCode(0, "app", "code", 12, "secret");
  fun.onHNSDK_UserCode("0", "app", "code", "12", "secret");
  fun.onHNSDK_UserCode(-1, "app", "code", 12, "secret");
  EXPECT_THAT(calls,
              ElementsAre("fire app code 12 secret", "save secret code", "fire app code 12 secret",
                          "save secret code", "toast 登录失败！！", "hide"));
  // The bridge now returns the secret as the device id, so the last check covers what getUUID logs
  // as well as the login.
  answer = "secret";
  fun.getUUID();
  EXPECT_TRUE(log.has("+userid [12]"));
  EXPECT_FALSE(log.has("secret"));
}

}  // namespace
}  // namespace vesk::test
