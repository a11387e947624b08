/*
 * Lists the events of the bus and ties each one, at compile time, to the type of its payload. `of`
 * returns a null pointer of which only the type is used, and `PayloadOf` strips the pointer off
 * again, so a handler with the wrong parameter type doesn't compile.
 */
#pragma once

#include <string>

namespace vesk {

class Node;
// A declaration is enough here, as only a pointer to it is formed. Code that reads a reply needs
// the definition.
class Record;

// The value is also the index into the bus's array of handlers, which is sized by `End`, so `End`
// has to stay last. Order matters elsewhere too: `of` picks some payloads by range, so an event
// inserted between kLoginSuccess and kExitPage would carry a ChannelUser.
enum class Vesk_Events {
  UpdateMap = 1,
  UpdateInfos,
  EventEnd,
  playMapMusic,
  UpdateMapInfo,
  EnterPort,
  wizardMask,
  wizardClose,
  kLoginSuccess,
  kLoginTimeOut,
  kLoginCancel,
  kLoginFail,
  kLogoutSuccess,
  kLogoutFail,
  kAccountSwitchSuccess,
  kAccountSwitchFail,
  kExitPage,
  AS_C_REG_NORMAL,
  AS_C_LOGIN,
  AS_C_CHANGE_PSW_CHECK,
  AS_C_CHANGE_PSW,
  AS_C_SERVER_STOP,
  CC_ACCOUNT_SERVER_CONNECT_SUCCESS,
  CC_ACCOUNT_SERVER_CONNECT_FAIL,
  CC_ACCOUNT_SERVER_CONNECT_CLOSE,
  CC_HNSDK_LOGIN_BACK,
  CC_LOGIC_SERVER_CONNECT_SUCCESS,
  CC_LOGIC_SERVER_CONNECT_FAIL,
  CC_LOGIC_SERVER_CONNECT_CLOSE,
  CC_C_LOGIN_LS,
  CC_LOBBY_SERVER_CONNECT_SUCCESS,
  CC_LOBBY_SERVER_CONNECT_FAIL,
  CC_LOBBY_SERVER_CONNECT_CLOSE,
  LS_C_LOGIN_LOBBYSERVER,
  CC_SUBLOBBY_SERVER_CONNECT_SUCCESS,
  CC_SUBLOBBY_SERVER_CONNECT_FAIL,
  CC_SUBLOBBY_SERVER_CONNECT_CLOSE,
  SLS_C_LOGIN_SUBLOBBY,
  LS_C_CHECK_SUBLOBBY,
  LS_C_LOGIN_KILL,
  LS_C_LOGIN_KILLED,
  LS_C_SET_NICKNAME_RESULT,
  LS_C_SET_NICKNAME,
  LS_C_GET_INFO,
  LS_C_LOGIN_LS,
  LS_C_GET_RANK,
  LS_C_RANK_PLAYER,
  LS_C_SET_RANK,
  PVPBattle,
  Undone,  // memory went back to the file: the open screens redraw from it
  End,
};

namespace payload {

struct None {};
struct Place {
  int MapID = 0;
  std::string PortID;
};
struct LogLine {
  std::string str;
};
struct ChainEnd {
  std::string result;  // such as "battleSucc" or "battleFail"
  Place Port;
};
struct WizardMask {
  Node* tarNode = nullptr;
};
struct WizardClose {
  bool isEnd = false;
};
struct ChannelUser {
  std::string userId;
};
struct AccountSdkLogin {
  std::string code, account, userid, appid, token;
};
struct ArenaResult {
  bool isWin = false;
};

// What each event carries; one that is not listed carries nothing.
template <Vesk_Events E>
constexpr auto* of() {
  using enum Vesk_Events;
  // Both ends belong to the range: AS_C_REG_NORMAL and AS_C_SERVER_STOP carry a Record just as
  // AS_C_LOGIN between them does.
  constexpr auto within = [](Vesk_Events first, Vesk_Events last) {
    return E >= first && E <= last;
  };
  if constexpr (E == UpdateMap || E == EnterPort) {
    return static_cast<Place*>(nullptr);
  } else if constexpr (E == UpdateInfos) {
    return static_cast<LogLine*>(nullptr);
  } else if constexpr (E == EventEnd) {
    return static_cast<ChainEnd*>(nullptr);
  } else if constexpr (E == wizardMask) {
    return static_cast<WizardMask*>(nullptr);
  } else if constexpr (E == wizardClose) {
    return static_cast<WizardClose*>(nullptr);
  } else if constexpr (within(kLoginSuccess, kExitPage)) {
    return static_cast<ChannelUser*>(nullptr);
  } else if constexpr (E == CC_HNSDK_LOGIN_BACK) {
    return static_cast<AccountSdkLogin*>(nullptr);
  } else if constexpr (within(AS_C_REG_NORMAL, AS_C_SERVER_STOP) || E == LS_C_LOGIN_LOBBYSERVER ||
                       within(SLS_C_LOGIN_SUBLOBBY, LS_C_SET_RANK)) {
    // LS_C_LOGIN_LOBBYSERVER is named singly because the connection events on both sides of it
    // carry nothing.
    return static_cast<Record*>(nullptr);  // a server's reply
  } else if constexpr (E == PVPBattle) {
    return static_cast<ArenaResult*>(nullptr);
  } else {
    return static_cast<None*>(nullptr);
  }
}

}  // namespace payload

template <Vesk_Events E>
using PayloadOf = std::remove_pointer_t<decltype(payload::of<E>())>;

}  // namespace vesk
