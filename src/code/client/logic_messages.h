#pragma once

#include <cstdint>
#include <string>

#include "code/server/messages.h"
#include "platform/record.h"

namespace vesk {

class Log;
class PlayerInfo;
class Sdk;
class Vesk_EventMgr;

// Builds the messages to the logic server. Its replies become bus events of their own names, with
// the record as it came (docs/server.md). What is sent while the connection is down is lost.
class LogicMessages {
 public:
  LogicMessages(Sdk& sdk, Vesk_EventMgr& bus, const PlayerInfo& info, const Log& log);

  void C_LS_LOGIN_LS(const std::string& nickname = {});
  void C_LS_UPDATE_INFO(std::int64_t zhanli, const std::string& value);
  void C_LS_GET_RANK();
  void C_LS_RANK_PLAYER(std::int64_t rank);
  void C_LS_WIN(Record beaten);  // its `playerid` or its `robotid`
  void C_LS_FAILD();

 private:
  void send(const char* name, LogicMessage id, Record record = {});

  Sdk& sdk_;
  const PlayerInfo& info_;
  const Log& log_;
};

}  // namespace vesk
