#pragma once

#include <functional>
#include <optional>

#include "vesk/sdk/analytics.h"
#include "vesk/sdk/plugins.h"

namespace vesk {

struct Sys;
struct Tables;

// What a store channel changes in the game's start-up. The channel's account only gates entry: the
// game's account is always the device's guest.
class Channel {
 public:
  struct Hooks {
    std::function<void()> openLogin;
    std::function<void()> showLoginFailed;
    std::function<void()> restart;
    std::function<void()> endGame;
  };

  // Starts the SDK, once in a run.
  Channel(ChannelSdk& sdk, const ChannelKeys& keys, Sys& sys, Vesk_EventMgr& bus, const Log& log);
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  AnalyticsSDK& analyticsSDK() { return analyticsSDK_; }

  void setPrices(Tables& tables) const;
  // The last step of every start-up: leads to the login, at once or after the channel's own.
  void start(Hooks hooks);
  // The back key.
  void exit();

 private:
  bool isPartner() const;
  void registerSdkCallBack();
  void awaitChannelLogin();

  ChannelSdk& sdk_;
  Sys& sys_;
  Vesk_EventMgr& bus_;
  const Log& log_;
  Hooks hooks_;
  AnalyticsSDK analyticsSDK_;
  std::optional<PluginChannel> pluginChannel_;
  std::optional<Share> share_;
  std::optional<Push> push_;
};

}  // namespace vesk
