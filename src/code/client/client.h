/*
 * Builds the protocol objects in one place and wires them to the same Sdk, bus and log.
 */
#pragma once

#include "code/client/account_messages.h"
#include "code/client/logic_messages.h"
#include "code/clientData/player_default.h"
#include "code/clientData/player_info.h"
#include "sdk/sdk.h"

namespace vesk {

// The game's side of the protocol, put together. The arena needs only `logic` and `info`.
struct Client {
  // Client takes over the two connections; what is passed by reference must outlive it.
  struct Needs {
    std::unique_ptr<Connection> accountConnection;
    std::unique_ptr<Connection> logicConnection;
    SettingsStore& settings;
    ProtectedStorage& secrets;
    Vesk_EventMgr& bus;
    const Words& words;
    Tips tips;
    const Log& log;
  };

  explicit Client(Needs needs)
      : tips(needs.tips),
        sdk(std::move(needs.accountConnection), std::move(needs.logicConnection), needs.bus,
            needs.words, tips, needs.log),
        info(needs.log),
        defaults(needs.settings, needs.secrets),
        account(sdk, needs.bus, needs.words, tips, needs.log),
        logic(sdk, needs.bus, info, needs.log) {}

  // The order of the members is the order of construction. `account` and `logic` register with
  // `sdk`, and `logic` refers to `info`, so these two must come first; destruction runs the other
  // way round.
  const Tips tips;
  Sdk sdk;
  PlayerInfo info;
  PlayerDefault defaults;
  AccountMessages account;
  LogicMessages logic;
};

}  // namespace vesk
