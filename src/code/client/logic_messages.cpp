/*
 * Sends the requests to the logic server and turns its replies into bus events. The constructor
 * registers one handler for each reply, and each request goes through send(), which logs it and
 * hands it to the Sdk. A reply to the login is checked before it is passed on; the others go out
 * as they came.
 */
#include "code/client/logic_messages.h"

#include "base/log.h"
#include "code/clientData/player_info.h"
#include "sdk/sdk.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"

namespace vesk {
namespace {

// The event is a template argument, so the handler stores nothing but the bus, which must outlive
// the registration.
template <Vesk_Events E>
void forward(Sdk& sdk, LogicMessage id, const char* name, Vesk_EventMgr& bus) {
  sdk.onRegister(emLogic_LoginLS, id, name, [&bus](const Record& reply) { bus.fire<E>(reply); });
}

}  // namespace

LogicMessages::LogicMessages(Sdk& sdk, Vesk_EventMgr& bus, const PlayerInfo& info, const Log& log)
    : sdk_(sdk), info_(info), log_(log) {
  using enum Vesk_Events;
  // A success whose id is missing, zero or negative closes the connection and fires no event, so
  // listeners don't hear of that reply. Other codes pass without an id, since no player has been
  // logged in.
  sdk.onRegister(emLogic_LoginLS, LS_C_LOGIN_LS_X, "LS_C_LOGIN_LS",
                 [&sdk, &bus, &log](const Record& reply) {
                   // The id names the save file.
                   if (reply.integer("code") == emLoginLS_Success &&
                       reply.integer("playerid").value_or(0) <= 0) {
                     log.print("Refused a login reply without a sound player id");
                     return sdk.onClose_Logic();
                   }
                   bus.fire<LS_C_LOGIN_LS>(reply);
                 });
  forward<LS_C_GET_RANK>(sdk, LS_C_GET_RANK_X, "LS_C_GET_RANK", bus);
  forward<LS_C_RANK_PLAYER>(sdk, LS_C_RANK_PLAYER_X, "LS_C_RANK_PLAYER", bus);
  forward<LS_C_SET_RANK>(sdk, LS_C_SET_RANK_X, "LS_C_SET_RANK", bus);
}

// The key is read from PlayerInfo at the moment of sending, so it has to be set there first.
// Without a nickname the field is left out, not sent empty.
void LogicMessages::C_LS_LOGIN_LS(const std::string& nickname) {
  Record record{{"key", info_.get_PlayerInfo_LoginKey()}, {"version", GAME_VERSION}};
  if (!nickname.empty()) record.set("accountname", nickname);
  send("C_LS_LOGIN_LS", C_LS_LOGIN_LS_X, std::move(record));
}

void LogicMessages::C_LS_UPDATE_INFO(std::int64_t zhanli, const std::string& value) {
  send("C_LS_UPDATE_INFO", C_LS_UPDATE_INFO_X, {{"zhanli", zhanli}, {"value", value}});
}

void LogicMessages::C_LS_GET_RANK() {
  send("C_LS_GET_RANK", C_LS_GET_RANK_X);
}

void LogicMessages::C_LS_RANK_PLAYER(std::int64_t rank) {
  send("C_LS_RANK_PLAYER", C_LS_RANK_PLAYER_X, {{"rank", rank}});
}

// The record is sent as given; the caller has to fill it in.
void LogicMessages::C_LS_WIN(Record beaten) {
  send("C_LS_WIN", C_LS_WIN_X, std::move(beaten));
}

void LogicMessages::C_LS_FAILD() {
  send("C_LS_FAILD", C_LS_FAILD_X);
}

// Logs the name alone, as a record may carry the login key. The name and the id are passed
// separately and have to be kept in step.
void LogicMessages::send(const char* name, LogicMessage id, Record record) {
  log_.print("//{}", name);
  sdk_.onSend_Logic(emLogic_LoginLS, id, std::move(record));
}

}  // namespace vesk
