#pragma once

#include <cstdint>
#include <string>

#include "platform/record.h"

namespace vesk {

class Log;

// What the servers have said about the player since this login began. It is never saved.
class PlayerInfo {
 public:
  explicit PlayerInfo(const Log& log) : log_(log) {}

  void init_PlayerInfo();
  // Fields that the reply lacks stay as they were.
  void set_PlayerInfo_Info(const Record& reply);

  std::int64_t get_PlayerInfo_PlayerID() const { return number("playerid"); }
  std::string get_PlayerInfo_NickName() const { return record_.text("nickname").value_or("nil"); }
  std::int64_t get_PlayerInfo_Rank() const { return number("rank"); }
  void set_PlayerInfo_Rank(std::int64_t rank) { record_.set("rank", rank); }
  // The number of arena fights.
  std::int64_t get_PlayerInfo_Zhandoucishu() const { return number("zhandoucishu"); }
  void set_PlayerInfo_Zhandoucishu(std::int64_t count) { record_.set("zhandoucishu", count); }

  const std::string& get_PlayerInfo_LoginKey() const { return loginKey_; }
  void set_PlayerInfo_LoginKey(std::string key);

 private:
  std::int64_t number(std::string_view name) const { return record_.integer(name).value_or(0); }

  const Log& log_;
  Record record_;
  std::string loginKey_;
};

}  // namespace vesk
