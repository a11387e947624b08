#include "sys/platform_brige_fun.h"

#include "base/log.h"
#include "sys/sys.h"
#include "sys/table.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"

namespace vesk {

using Answer = NativeBridge::Answer;
using enum NativeBridge::AndroidResult;

PlatformBrigeFun::PlatformBrigeFun(const Sys& sys, NativeBridge& native, Vesk_EventMgr& bus,
                                   const Log& log, AccountSdkHooks hooks)
    : sys_(sys), native_(native), bus_(bus), log_(log), hooks_(std::move(hooks)) {}

PlatformBrigeFun::Device PlatformBrigeFun::getUUID() {
  const emHDType type = deviceType();
  Answer id;
  if (type == emHDType_PC) {
    id = native_.GetUUID();
  } else if (type == emHDType_Android) {
    const Answer model =
        logFailure("getUUID", native_.callAndroid("GetAndroidDeviceType", 1, Text));
    if (model) log_.print("Platform_Brige_Fun.getUUID device type: {}", *model);
    id = logFailure("getUUID", native_.callAndroid("GetUUID", 1, Text));
  } else if (type == emHDType_Apple) {
    id = logFailure("getUUID", native_.callIos("GetUUID", std::nullopt));
  }
  if (!id || id->empty()) {
    log_.print("Platform_Brige_Fun.getUUID error!!!");
    return {"uuid", type};
  }
  log_.print("Platform_Brige_Fun.getUUID: an id of {} characters", id->size());
  return {*id, type};
}

std::string PlatformBrigeFun::getConnectIP(const std::string& serverName) {
  const Answer address = deviceType() == emHDType_PC
                             ? native_.GetDomainIP(serverName)
                             : callPhone("getConnectIP", "GetDomainIP", serverName, Text);
  if (address) log_.print("Platform_Brige_Fun.getConnectIP: {}", *address);
  return address.value_or("0.0.0.0");
}

Answer PlatformBrigeFun::openURL(const std::string& url) {
  if (deviceType() == emHDType_PC) native_.OpenWinUrl(url);
  const Answer answer = callPhone("openURL", "OpenURL", url, Nothing);
  if (answer) log_.print("Platform_Brige_Fun.openURL: {}", *answer);
  return deviceType() == emHDType_Apple ? answer : std::nullopt;
}

void PlatformBrigeFun::openHNSDK_LoginUI() {
  callPhone("openHNSDK_LoginUI", "OpenHNSDK_Login", "openHNSDK_LoginUI", Nothing);
}

void PlatformBrigeFun::SetDeviceUnLowEnergy() {
  callPhone("SetDeviceUnLowEnergy", "SetDeviceUnLowEnergy", "SetDeviceUnLowEnergy", Nothing);
}

void PlatformBrigeFun::onHNSDK_UserCode(const TextOrNumber& code, const TextOrNumber& appid,
                                        const TextOrNumber& usercode, const TextOrNumber& userid,
                                        const TextOrNumber& token) {
  const auto text = [](const TextOrNumber& value) {
    return std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
  };
  const payload::AccountSdkLogin result{text(code), text(usercode), text(userid), text(appid),
                                        text(token)};
  log_.print("onHNSDK_UserCode");
  loose::print_r(log_, {{"code", result.code},
                        {"account", result.account},
                        {"userid", result.userid},
                        {"appid", result.appid}});
  if (result.code == "0") {
    bus_.fire<Vesk_Events::CC_HNSDK_LOGIN_BACK>(result);
    hooks_.saveLogin(result.token, result.account);
  } else {
    hooks_.showToast("登录失败！！");
    hooks_.hideOverlay();
  }
}

emHDType PlatformBrigeFun::deviceType() const {
  const Platform platform = sys_.targetPlatform;
  if (isDesktop(platform)) return emHDType_PC;
  if (platform == Platform::Android) return emHDType_Android;
  if (platform == Platform::IPhone || platform == Platform::IPad) return emHDType_Apple;
  return emHDType_Begin;
}

Answer PlatformBrigeFun::callPhone(std::string_view operation, std::string_view method,
                                   const std::string& text, NativeBridge::AndroidResult result) {
  const emHDType type = deviceType();
  if (type == emHDType_Android) {
    return logFailure(operation, native_.callAndroid(method, text, result));
  }
  if (type == emHDType_Apple) return logFailure(operation, native_.callIos(method, text));
  return std::nullopt;
}

Answer PlatformBrigeFun::logFailure(std::string_view operation, Answer answer) const {
  if (!answer) log_.print("Platform_Brige_Fun.{} failed", operation);
  return answer;
}

}  // namespace vesk
