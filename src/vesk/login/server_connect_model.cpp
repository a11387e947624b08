/*
 * Runs the guest login as a chain of bus events: the account connection, its answer, the logic
 * connection and its answer, where each handler makes the call that leads to the next. The login
 * state and device values have to be set before the account server connects, because they are read
 * at that moment. Later closes and failures of the logic connection lead back to connectLogic, at
 * once or after a pause.
 */
#include "vesk/login/server_connect_model.h"

#include "base/log.h"
#include "code/client/client.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"

namespace vesk {

ServerConnect::ServerConnect(Client& client, Vesk_EventMgr& bus, ServerAddress address,
                             Platform platform, CallLater callLater, const Log& log)
    : client_(client),
      bus_(bus),
      address_(std::move(address)),
      platform_(platform),
      callLater_(std::move(callLater)),
      log_(log) {
  using enum Vesk_Events;
  // The handlers hold a bare `this`, so the object has to outlive any event the bus may still
  // fire.
  constexpr auto key = "serverconnect";
  bus.registerHandler<CC_ACCOUNT_SERVER_CONNECT_SUCCESS>(key, [this] { accountConnected(); });
  bus.registerHandler<AS_C_LOGIN>(key, [this](const Record& reply) { accountAnswered(reply); });
  bus.registerHandler<CC_LOGIC_SERVER_CONNECT_SUCCESS>(key, [this] { logicConnected(); });
  bus.registerHandler<LS_C_LOGIN_LS>(key, [this](const Record& reply) { logicAnswered(reply); });
  bus.registerHandler<CC_LOGIC_SERVER_CONNECT_FAIL>(key, [this] { logicFailed(); });
  bus.registerHandler<CC_LOGIC_SERVER_CONNECT_CLOSE>(key, [this] { logicClosed(); });
}

void ServerConnect::sdk_Active_CloseConnect() {
  log_.print("//sdk_Active_CloseConnect");
  if (!isDesktop(platform_)) client_.sdk.onClose_Logic();
}

void ServerConnect::sdk_Active_Reconnect() {
  log_.print("//sdk_Active_Reconnect");
}

void ServerConnect::accountConnected() {
  log_.print("serverconnect: account server connected");
  cancelRetry();
  // Without a guest login set, no request goes out and the chain stops here.
  if (kind_ != LOGIN_STATE::guest_login) return;
  client_.account.C_AS_LOGIN(deviceId_, emLoginType_UniqueCode, hardwareType_, deviceId_,
                             emAccountType_Fast);
}

void ServerConnect::accountAnswered(const Record& reply) {
  log_.print("serverconnect: account server answered");
  if (reply.integer("code") != emLogin_Success) return client_.tips.hideOverlay();
  if (kind_ == LOGIN_STATE::guest_login) {
    client_.defaults.set_PlayerDefault_LastLogin_Type(emLoginType_UniqueCode);
  }
  // An answer without a key stores an empty text, which also replaces the key of the previous
  // login.
  const std::string key = reply.text("key").value_or("");
  client_.info.set_PlayerInfo_LoginKey(key);
  client_.defaults.set_PlayerDefault_LastLogin_Key(key);
  connectLogic();
}

void ServerConnect::logicConnected() {
  log_.print("serverconnect: logic server connected");
  cancelRetry();
  client_.logic.C_LS_LOGIN_LS();
}

void ServerConnect::logicAnswered(const Record& reply) {
  log_.print("serverconnect: logic server answered");
  // A refusal leaves isLoggedIn_ false, so a close that follows it waits for the retry interval.
  if (reply.integer("code") == emLoginLS_Success) {
    isLoggedIn_ = true;
    client_.info.set_PlayerInfo_Info(reply);
    bus_.fire<Vesk_Events::CC_C_LOGIN_LS>();
  } else if (reply.integer("code") == emLoginLS_Version) {
    log_.print("The server refuses version {} of the game", GAME_VERSION);
  }
}

void ServerConnect::logicFailed() {
  log_.print("serverconnect: logic server not reached");
  scheduleRetry();
}

void ServerConnect::logicClosed() {
  log_.print("serverconnect: logic connection closed");
  // A server that hangs up on the login would otherwise be called again without a pause.
  isLoggedIn_ ? connectLogic() : scheduleRetry();
}

void ServerConnect::connectLogic() {
  // Counts per connection: a close after an accepted login reconnects at once, but if that new
  // connection closes before its own login is accepted, the next attempt waits.
  isLoggedIn_ = false;
  client_.sdk.onConnect_Logic(address_.host, address_.logicPort);
}

void ServerConnect::scheduleRetry() {
  // The callback cannot be withdrawn, so it carries a number. If retry_ is 4, this one gets 5; a
  // connection or a newer retry makes retry_ 6, and the old callback finds 5 != 6 and does
  // nothing.
  callLater_(kReconnectInterval, [this, number = ++retry_] {
    if (number == retry_) connectLogic();
  });
}

}  // namespace vesk
