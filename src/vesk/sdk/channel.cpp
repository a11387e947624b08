/*
 * Brings up the channel SDK and links its events to the game. The constructor loads the plugins;
 * start() then stores the hooks, registers the handlers, opens the session and creates the plugin
 * wrappers. From there either the login screen opens at once or the channel's own login runs
 * first, and its answer comes back over the bus. The handlers capture `this`, so the channel must
 * outlive their use.
 */
#include "vesk/sdk/channel.h"

#include "base/log.h"
#include "sys/sys.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/edit/tables.h"

namespace vesk {
namespace {

using enum Vesk_Events;

bool isApple(Platform platform) {
  return platform == Platform::IPhone || platform == Platform::IPad;
}

}  // namespace

Channel::Channel(ChannelSdk& sdk, const ChannelKeys& keys, Sys& sys, Vesk_EventMgr& bus,
                 const Log& log)
    : sdk_(sdk), sys_(sys), bus_(bus), log_(log) {
  log_.print("Starting the channel SDK for {}", isApple(sys.targetPlatform) ? "iOS" : "Android");
  sdk_.init(keys);
  sdk_.loadAllPlugins();
  // The plugin is asked for only after loadAllPlugins(); until this assignment the member reports
  // nothing.
  analyticsSDK_ = {sdk_.analyticsPlugin(), sys.targetPlatform};
}

// These two have no login of their own, and sell the map coordinates for less.
bool Channel::isPartner() const {
  const std::string id = sdk_.channelId();
  return id == "600001" || id == "800008";
}

// For other channels the market prices stay as the tables have them.
void Channel::setPrices(Tables& tables) const {
  if (!isPartner()) return;
  tables.setMarketPrice("kuerzuobiao", 300);
  tables.setMarketPrice("tumuzuobiao", 1000);
}

void Channel::start(Hooks hooks) {
  // Stored before the handlers are registered, since those call the hooks.
  hooks_ = std::move(hooks);
  registerSdkCallBack();
  analyticsSDK_.startSession();
  pluginChannel_.emplace(sdk_, bus_, log_);
  share_.emplace(sdk_, log_);
  push_.emplace(sdk_, log_).open();
  // Apple devices, the partners and channels without a login skip the channel's login and go
  // straight to the game's.
  if (isApple(sys_.targetPlatform) || isPartner() || !pluginChannel_->hasLogin()) {
    return hooks_.openLogin();
  }
  // The handlers have to be in place before login() is called, or an early answer would find
  // nobody waiting.
  awaitChannelLogin();
  pluginChannel_->login();
  pluginChannel_->showToolBar();
}

void Channel::exit() {
  // Before start() there is no plugin, and the call does nothing.
  if (pluginChannel_) pluginChannel_->exit();
}

void Channel::registerSdkCallBack() {
  constexpr auto key = "sdkCallBack";
  // Makes a handler that logs a fixed text. It keeps only the pointer, which is enough for the
  // string literals passed below.
  const auto note = [this](const char* what) {
    return [this, what] { log_.print("Channel: {}", what); };
  };
  const auto noteUser = [this](const payload::ChannelUser& user) {
    log_.print("Channel: the user is {}", user.userId);
  };
  bus_.registerHandler<kLoginSuccess>(key, noteUser);
  bus_.registerHandler<kLoginTimeOut>(key, note("the login timed out"));
  bus_.registerHandler<kLoginCancel>(key, note("the login was cancelled"));
  bus_.registerHandler<kLoginFail>(key, note("the login failed"));
  bus_.registerHandler<kLogoutFail>(key, note("the logout failed"));
  bus_.registerHandler<kAccountSwitchSuccess>(key, noteUser);
  bus_.registerHandler<kAccountSwitchFail>(key, note("the account switch failed"));
  bus_.registerHandler<kLogoutSuccess>(key, [this] {
    hooks_.restart();
    log_.print("Channel: logged out");
  });
  bus_.registerHandler<kExitPage>(key, [this] {
    hooks_.endGame();
    // The session is closed before sdk_.end() shuts down the SDK that its plugin came from.
    analyticsSDK_.stopSession();
    sdk_.end();
  });
}

void Channel::awaitChannelLogin() {
  // A different key from "sdkCallBack", which already holds the logging handlers for the same
  // three events.
  constexpr auto key = "main";
  const auto again = [this] {
    // A cancelled or failed login is started again at once, without a limit on the tries.
    pluginChannel_->login();
    hooks_.showLoginFailed();
  };
  bus_.registerHandler<kLoginCancel>(key, again);
  bus_.registerHandler<kLoginFail>(key, again);
  bus_.registerHandler<kLoginSuccess>(key, [this](const payload::ChannelUser& user) {
    // The id is set first, so that it is there when the login screen opens.
    sys_.UserID = user.userId;
    hooks_.openLogin();
  });
}

}  // namespace vesk
