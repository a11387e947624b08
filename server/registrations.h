#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace vesk::server {

// How many new accounts each address has made on a day. Kept in memory, so a restart forgets
// them, and only for the day at hand.
class Registrations {
 public:
  explicit Registrations(int perDay) : perDay_(perDay) {}

  // Whether the address may make another account on that day (days since 1970, UTC); the one it
  // may make is counted.
  bool admit(const std::string& address, std::int64_t day);

 private:
  int perDay_;
  std::int64_t day_ = 0;
  std::unordered_map<std::string, int> made_;
};

}  // namespace vesk::server
