/*
 * Plays a store channel by noting calls as short lines in one list, which a test takes and
 * compares. The plugin objects refer back to the channel and note into that same list, so the
 * order of calls across plugins is kept. Public fields decide the channel's id, whether it has
 * plugins and which functions they claim to support. Results go the other way: report hands one to
 * the listener that was set on the user plugin.
 */
#pragma once

#include <fmt/core.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/channel_sdk.h"

namespace vesk::test {

// A store channel that writes down what the game asks of it and reports what the test tells it to.
class ScriptedChannel final : public ChannelSdk {
 public:
  // The listener must have been set by then, as it is called without a check.
  void report(UserPlugin::Result result) { user_.listener(result, "scripted"); }
  // Leaves the list empty, so the next take returns just the calls made since this one.
  std::vector<std::string> takeCalls() { return std::exchange(calls_, {}); }

  std::string id = "100001";
  // When false, all four plugin getters return null.
  bool hasPlugins = true;
  // Names that the user and analytics plugins deny; any other name counts as supported. The
  // transparent comparator allows a lookup by string_view.
  std::set<std::string, std::less<>> unsupported;

  void init(const ChannelKeys& keys) override { note("init " + keys.appKey); }
  void loadAllPlugins() override { note("loadAllPlugins"); }
  std::string channelId() const override { return id; }
  void enableAnalytics() override { note("enableAnalytics"); }
  void end() override { note("end"); }
  UserPlugin* userPlugin() override { return hasPlugins ? &user_ : nullptr; }
  AnalyticsPlugin* analyticsPlugin() override { return hasPlugins ? &analytics_ : nullptr; }
  PushPlugin* pushPlugin() override { return hasPlugins ? &push_ : nullptr; }
  // Push and share are one object, returned here through its second base.
  SharePlugin* sharePlugin() override { return hasPlugins ? &push_ : nullptr; }

 private:
  struct User final : UserPlugin {
    explicit User(ScriptedChannel& owner) : channel(owner) {}
    void setListener(Listener given) override { listener = std::move(given); }
    void login() override { channel.note("login"); }
    std::string userId() const override { return "user-7"; }
    bool supports(std::string_view name) const override { return channel.offers(name); }
    void showToolBar(Corner at) override {
      channel.note(at == Corner::TopLeft ? "toolbar top left" : "toolbar elsewhere");
    }
    void exit() override { channel.note("exit"); }

    ScriptedChannel& channel;
    Listener listener;
  };
  struct Analytics final : AnalyticsPlugin {
    explicit Analytics(ScriptedChannel& owner) : channel(owner) {}
    void startSession() override { channel.note("startSession"); }
    void stopSession() override { channel.note("stopSession"); }
    void captureUncaughtErrors() override { channel.note("captureUncaughtErrors"); }
    bool supports(std::string_view name) const override { return channel.offers(name); }
    void report(std::string_view name, const std::string& value) override {
      channel.note(fmt::format("{} {}", name, value));
    }
    void report(std::string_view name, const Parameters& parameters) override {
      std::string call(name);
      // The name "buy" with id=3 and num=2 gives "buy id=3 num=2", in the order in which the
      // parameters iterate.
      for (const auto& [key, value] : parameters) call += fmt::format(" {}={}", key, value);
      channel.note(call);
    }

    ScriptedChannel& channel;
  };
  struct PushAndShare final : PushPlugin, SharePlugin {
    explicit PushAndShare(ScriptedChannel& owner) : channel(owner) {}
    // The listener is dropped: report reaches the user plugin's listener alone.
    void setListener(PluginListener) override {}
    void startPush() override { channel.note("startPush"); }

    ScriptedChannel& channel;
  };

  void note(std::string call) { calls_.push_back(std::move(call)); }
  bool offers(std::string_view name) const { return !unsupported.contains(name); }

  std::vector<std::string> calls_;
  User user_{*this};
  Analytics analytics_{*this};
  PushAndShare push_{*this};
};

}  // namespace vesk::test
