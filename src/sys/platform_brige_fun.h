#pragma once

#include <functional>
#include <string>
#include <variant>

#include "platform/native_bridge.h"

namespace vesk {

class Vesk_EventMgr;
struct Sys;

// The kind of device, sent with every account login.
enum emHDType { emHDType_Begin, emHDType_PC, emHDType_Android, emHDType_Apple, emHDType_End };

// The game's way into the native layer. A call that fails is logged and gives a default.
class PlatformBrigeFun {
 public:
  struct Device {
    std::string id;  // logs its guest in, so it is never printed
    emHDType type = emHDType_Begin;
  };

  // What the account SDK's result needs of the layers above.
  struct AccountSdkHooks {
    // Stores both, and that the last login went through the account SDK.
    std::function<void(const std::string& token, const std::string& usercode)> saveLogin;
    std::function<void(const std::string& text)> showToast;
    std::function<void()> hideOverlay;
  };
  using TextOrNumber = std::variant<std::string, long long>;

  PlatformBrigeFun(const Sys& sys, NativeBridge& native, Vesk_EventMgr& bus, const Log& log,
                   AccountSdkHooks hooks);

  // The id is "uuid" on a device that yields none.
  Device getUUID();
  std::string getConnectIP(const std::string& serverName);
  // Only iOS answers.
  NativeBridge::Answer openURL(const std::string& url);
  // The result arrives later, through onHNSDK_UserCode.
  void openHNSDK_LoginUI();
  void SetDeviceUnLowEnergy();

  // Called by the native layer. The code is 0 on success.
  void onHNSDK_UserCode(const TextOrNumber& code, const TextOrNumber& appid,
                        const TextOrNumber& usercode, const TextOrNumber& userid,
                        const TextOrNumber& token);

 private:
  emHDType deviceType() const;
  // Calls the method of that name on Android or iOS, with one text. Elsewhere it gives nothing.
  NativeBridge::Answer callPhone(std::string_view operation, std::string_view method,
                                 const std::string& text, NativeBridge::AndroidResult result);
  NativeBridge::Answer logFailure(std::string_view operation, NativeBridge::Answer answer) const;

  const Sys& sys_;
  NativeBridge& native_;
  Vesk_EventMgr& bus_;
  const Log& log_;
  AccountSdkHooks hooks_;
};

}  // namespace vesk
