#pragma once

#include <functional>
#include <string>

#include "platform/config.h"

namespace vesk {

struct Client;
class Log;
class Record;
class Vesk_EventMgr;

inline constexpr double kReconnectInterval = 1;  // seconds

enum class LOGIN_STATE { none, guest_login };

// Carries a guest login across the account server and the logic server, and then keeps the logic
// connection up for the rest of the run. Bus events alone drive it. Once it has stored the record
// of an accepted login it fires CC_C_LOGIN_LS: whoever needs the record waits for that.
class ServerConnect {
 public:
  using CallLater = std::function<void(double seconds, std::function<void()>)>;

  ServerConnect(Client& client, Vesk_EventMgr& bus, ServerAddress address, Platform platform,
                CallLater callLater, const Log& log);
  ServerConnect(const ServerConnect&) = delete;
  ServerConnect& operator=(const ServerConnect&) = delete;

  const ServerAddress& address() const { return address_; }

  void sdk_SetLoginState(LOGIN_STATE kind) { kind_ = kind; }
  void sdk_SetUUID(std::string deviceId) { deviceId_ = std::move(deviceId); }
  void sdk_SetHdtp(int hardwareType) { hardwareType_ = hardwareType; }

  // For a phone's native app, as it goes to the background and comes back.
  void sdk_Active_CloseConnect();
  void sdk_Active_Reconnect();

 private:
  void accountConnected();
  void accountAnswered(const Record& reply);
  void logicConnected();
  void logicAnswered(const Record& reply);
  void logicFailed();
  void logicClosed();
  void connectLogic();
  void scheduleRetry();
  void cancelRetry() { ++retry_; }

  Client& client_;
  Vesk_EventMgr& bus_;
  ServerAddress address_;
  Platform platform_;
  CallLater callLater_;
  const Log& log_;
  LOGIN_STATE kind_ = LOGIN_STATE::none;
  std::string deviceId_;
  int hardwareType_ = 0;
  bool isLoggedIn_ = false;  // on the present logic connection
  unsigned retry_ = 0;       // only the retry of this number still counts
};

}  // namespace vesk
