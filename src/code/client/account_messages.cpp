/*
 * Sends the login request to the account server and passes that server's replies on to the bus.
 * The constructor registers the reply handlers with the Sdk, so it has to run before a reply is
 * due. loginTip() stands apart and only turns a reply's code into text.
 */
#include "code/client/account_messages.h"

#include "base/log.h"
#include "sdk/sdk.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/edit/words.h"

namespace vesk {

AccountMessages::AccountMessages(Sdk& sdk, Vesk_EventMgr& bus, const Words& words, Tips tips,
                                 const Log& log)
    : sdk_(sdk), words_(words), tips_(std::move(tips)), log_(log) {
  // The handler keeps `this` and `bus`, so both must live as long as `sdk` may call it.
  sdk.onRegister(emLogic_AccountServer, AS_C_LOGIN_X, "AS_C_LOGIN",
                 [this, &bus](const Record& reply) {
                   // Closed before the event goes out, so that listeners run after the account
                   // connection has been given up.
                   sdk_.onClose_Account();
                   bus.fire<Vesk_Events::AS_C_LOGIN>(reply);
                 });
  sdk.onRegister(emLogic_AccountServer, AS_C_SERVER_STOP_X, "AS_C_SERVER_STOP",
                 [&bus](const Record& reply) { bus.fire<Vesk_Events::AS_C_SERVER_STOP>(reply); });
}

void AccountMessages::C_AS_LOGIN(const std::string& uniqueCode, emLoginType loginType,
                                 int hardwareType, const std::string& deviceId,
                                 emAccountType accountType) {
  log_.print("//C_AS_LOGIN");
  // The overlay goes up before the request is sent; this class doesn't take it down.
  tips_.showOverlay(words_.BeingLogged);
  sdk_.onSend_Account(emLogic_AccountServer, C_AS_LOGIN_X,
                      {{"logintype", loginType},
                       {"savekey", 1},
                       {Def_Player_UniqueCode, uniqueCode},
                       {Def_Player_AccountType, accountType},
                       {"hduc", deviceId},
                       {"hdtp", hardwareType}});
}

// An empty result doesn't mean success: emLogin_KeyError and a reply without a code give one too.
// A new tip needs only a row in the table.
std::string loginTip(const Words& words, const Record& loginReply) {
  static constexpr std::pair<emLogin, std::string Words::*> kTips[] = {
      {emLogin_NoAccount, &Words::NoAccount}, {emLogin_PswError, &Words::PswError},
      {emLogin_Forbid, &Words::Login_Forbid}, {emLogin_Reg_Max, &Words::Login_Reg_Max},
      {emLogin_Wait, &Words::Login_Wait},
  };
  for (const auto& [code, text] : kTips) {
    if (loginReply.integer("code") == code) return words.*text;
  }
  return {};
}

}  // namespace vesk
