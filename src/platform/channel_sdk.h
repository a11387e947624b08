#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/config.h"

// The services of the store that distributed a phone build. A desktop has none. Every listener is
// called on the main thread.
namespace vesk {

class UserPlugin {
 public:
  enum class Result {
    InitSuccess,
    InitFail,
    LoginSuccess,
    LoginNetworkError,
    LoginNoNeed,
    LoginFail,
    LoginCancel,
    LogoutSuccess,
    LogoutFail,
    PlatformEnter,
    PlatformBack,
    PausePage,
    ExitPage,  // the player confirmed leaving
    AccountSwitchSuccess,
    AccountSwitchFail,
  };
  enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
  using Listener = std::function<void(Result, const std::string& message)>;

  virtual ~UserPlugin() = default;
  virtual void setListener(Listener listener) = 0;
  virtual void login() = 0;
  virtual std::string userId() const = 0;

  virtual bool supports(std::string_view function) const = 0;
  virtual void showToolBar(Corner corner) = 0;  // optional
  virtual void exit() = 0;                      // optional: shows the exit page
};

class AnalyticsPlugin {
 public:
  using Parameters = std::map<std::string, std::string>;

  virtual ~AnalyticsPlugin() = default;
  virtual void startSession() = 0;
  virtual void stopSession() = 0;
  virtual void captureUncaughtErrors() = 0;

  // The reports are optional functions.
  virtual bool supports(std::string_view function) const = 0;
  virtual void report(std::string_view function, const Parameters& parameters) = 0;
  virtual void report(std::string_view function, const std::string& value) = 0;
};

using PluginListener = std::function<void(int code, const std::string& message)>;

class PushPlugin {
 public:
  virtual ~PushPlugin() = default;
  virtual void setListener(PluginListener listener) = 0;
  virtual void startPush() = 0;
};

class SharePlugin {
 public:
  virtual ~SharePlugin() = default;
  virtual void setListener(PluginListener listener) = 0;
};

class ChannelSdk {
 public:
  virtual ~ChannelSdk() = default;
  virtual void init(const ChannelKeys& keys) = 0;
  virtual void loadAllPlugins() = 0;
  virtual std::string channelId() const = 0;
  virtual void enableAnalytics() = 0;
  virtual void end() = 0;

  // Null where the channel has no such plugin.
  virtual UserPlugin* userPlugin() = 0;
  virtual AnalyticsPlugin* analyticsPlugin() = 0;
  virtual PushPlugin* pushPlugin() = 0;
  virtual SharePlugin* sharePlugin() = 0;
};

}  // namespace vesk
