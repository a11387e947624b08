#pragma once

#include "platform/channel_sdk.h"

// The game's wrappers over a store channel's plugins. Each does nothing where its plugin, or an
// optional function of it, is missing.
namespace vesk {

class Log;
class Vesk_EventMgr;

// The channel's account. Its results become bus events.
class PluginChannel {
 public:
  PluginChannel(ChannelSdk& sdk, Vesk_EventMgr& bus, const Log& log);

  bool hasLogin() const { return plugin_ != nullptr; }
  void login();
  void showToolBar();
  void exit();

 private:
  UserPlugin* plugin_;
};

class Push {
 public:
  Push(ChannelSdk& sdk, const Log& log);

  void open();

 private:
  PushPlugin* plugin_;
};

// Only listens: the game shares through the share menu.
class Share {
 public:
  Share(ChannelSdk& sdk, const Log& log);
};

}  // namespace vesk
