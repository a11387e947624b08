/*
 * Merges the servers' replies into one record, until init_PlayerInfo() empties it together with
 * the login key.
 */
#include "code/clientData/player_info.h"

#include "base/log.h"

namespace vesk {

void PlayerInfo::init_PlayerInfo() {
  record_ = {};
  loginKey_.clear();
}

void PlayerInfo::set_PlayerInfo_Info(const Record& reply) {
  record_.merge(reply);
  log_.print("//set_PlayerInfo_Info {}", record_.tree());
}

void PlayerInfo::set_PlayerInfo_LoginKey(std::string key) {
  loginKey_ = std::move(key);
  // Only the call is logged, not the key.
  log_.print("//set_PlayerInfo_LoginKey");
}

}  // namespace vesk
