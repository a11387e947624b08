#pragma once

#include <string>

#include "code/server/messages.h"
#include "sdk/tips.h"

namespace vesk {

class Log;
class Record;
class Sdk;
class Vesk_EventMgr;
struct Words;

// Why the account server refused a login, for the player; empty for a code that has no tip.
std::string loginTip(const Words& words, const Record& loginReply);

// Builds the messages to the account server. Its replies become bus events of their own names.
class AccountMessages {
 public:
  AccountMessages(Sdk& sdk, Vesk_EventMgr& bus, const Words& words, Tips tips, const Log& log);
  AccountMessages(const AccountMessages&) = delete;
  AccountMessages& operator=(const AccountMessages&) = delete;

  void C_AS_LOGIN(const std::string& uniqueCode, emLoginType loginType, int hardwareType,
                  const std::string& deviceId, emAccountType accountType);

 private:
  Sdk& sdk_;
  const Words& words_;
  Tips tips_;
  const Log& log_;
};

}  // namespace vesk
