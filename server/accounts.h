#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/sqlite.h"

namespace vesk::server {

using PlayerId = std::int64_t;  // positive and below 2^48

// Guest accounts and their login keys. Device ids and keys are kept only as hashes.
class Accounts {
 public:
  explicit Accounts(sql::Database& database);

  // Makes the device's account if it has none, and gives it a new key.
  std::string issueKey(std::string_view deviceId);
  std::optional<PlayerId> ownerOf(std::string_view key);
  bool has(std::string_view deviceId);

 private:
  PlayerId accountOf(std::string_view deviceId);

  sql::Database& database_;
};

}  // namespace vesk::server
