/*
 * Connects the store channel's plugins to the game: user results become bus events, while push and
 * share results end in the log. The plugin pointers are fetched once, in the constructors, and a
 * null one turns the later calls into no-ops.
 */
#include "vesk/sdk/plugins.h"

#include "base/log.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"

namespace vesk {
namespace {

void fireResult(Vesk_EventMgr& bus, UserPlugin::Result result, const payload::ChannelUser& user) {
  using enum UserPlugin::Result;
  using enum Vesk_Events;
  switch (result) {
    case LoginSuccess:
      return bus.fire<kLoginSuccess>(user);
    case LoginFail:
      return bus.fire<kLoginFail>(user);
    case LoginCancel:
      return bus.fire<kLoginCancel>(user);
    case LogoutSuccess:
      return bus.fire<kLogoutSuccess>(user);
    case LogoutFail:
      return bus.fire<kLogoutFail>(user);
    case ExitPage:
      return bus.fire<kExitPage>(user);
    case AccountSwitchSuccess:
      return bus.fire<kAccountSwitchSuccess>(user);
    case AccountSwitchFail:
      return bus.fire<kAccountSwitchFail>(user);
    // A result without a bus event of its own ends here; the listener has already logged it.
    default:
      return;
  }
}

// The listener keeps the bare name pointer and a reference to the log, so both must outlive it;
// the callers pass string literals.
PluginListener logResults(const char* plugin, const Log& log) {
  return [plugin, &log](int code, const std::string& message) {
    log.print("{} result {}: {}", plugin, code, message);
  };
}

}  // namespace

PluginChannel::PluginChannel(ChannelSdk& sdk, Vesk_EventMgr& bus, const Log& log)
    : plugin_(sdk.userPlugin()) {
  if (plugin_) {
    // Captures the plugin pointer and not `this`, so the listener does not depend on where the
    // wrapper lives, but the bus and the log must outlast it.
    plugin_->setListener(
        [plugin = plugin_, &bus, &log](UserPlugin::Result result, const std::string& message) {
          log.print("User result {}: {}", static_cast<int>(result), message);
          fireResult(bus, result, {plugin->userId()});
        });
  }
  // Runs with or without a user plugin.
  sdk.enableAnalytics();
}

void PluginChannel::login() {
  if (plugin_) plugin_->login();
}

void PluginChannel::showToolBar() {
  if (plugin_ && plugin_->supports("showToolBar")) {
    plugin_->showToolBar(UserPlugin::Corner::TopLeft);
  }
}

void PluginChannel::exit() {
  if (plugin_ && plugin_->supports("exit")) plugin_->exit();
}

Push::Push(ChannelSdk& sdk, const Log& log) : plugin_(sdk.pushPlugin()) {
  if (plugin_) plugin_->setListener(logResults("Push", log));
}

void Push::open() {
  if (plugin_) plugin_->startPush();
}

Share::Share(ChannelSdk& sdk, const Log& log) {
  if (SharePlugin* plugin = sdk.sharePlugin()) plugin->setListener(logResults("Share", log));
}

}  // namespace vesk
