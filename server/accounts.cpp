#include "server/accounts.h"

#include <sodium.h>

#include <array>

namespace vesk::server {
namespace {

constexpr PlayerId kLastId = (PlayerId{1} << 48) - 1;
// A device may be logged in more than once, as after a restart while its old connection lingers.
constexpr int kKeysKept = 8;

using Bytes = std::array<unsigned char, 32>;

std::string toHex(const Bytes& bytes) {
  std::array<char, 2 * sizeof(Bytes) + 1> hex;
  return sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
}

// The purpose keeps a player id, which rivals see, from telling anything about a stored hash.
std::string hash(std::string purpose, std::string_view text) {
  const std::string input = purpose.append(":").append(text);
  Bytes digest;
  crypto_generichash(digest.data(), digest.size(),
                     reinterpret_cast<const unsigned char*>(input.data()), input.size(), nullptr,
                     0);
  return toHex(digest);
}

}  // namespace

Accounts::Accounts(sql::Database& database) : database_(database) {
  if (sodium_init() < 0) throw std::runtime_error("no source of random keys");
  database_.execute(
      "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, device TEXT NOT NULL UNIQUE)");
  database_.execute(
      "CREATE TABLE IF NOT EXISTS login_keys "
      "(serial INTEGER PRIMARY KEY, hash TEXT NOT NULL UNIQUE, account INTEGER NOT NULL)");
  database_.execute("CREATE INDEX IF NOT EXISTS keys_by_account ON login_keys (account)");
}

std::string Accounts::issueKey(std::string_view deviceId) {
  Bytes random;
  randombytes_buf(random.data(), random.size());
  std::string key = toHex(random);

  sql::Transaction transaction(database_);
  const PlayerId id = accountOf(deviceId);
  database_.execute("INSERT INTO login_keys (hash, account) VALUES (?, ?)", {hash("key", key), id});
  database_.execute(
      "DELETE FROM login_keys WHERE serial IN "
      "(SELECT serial FROM login_keys WHERE account = ? ORDER BY serial DESC LIMIT -1 OFFSET ?)",
      {id, kKeysKept});
  transaction.commit();
  return key;
}

std::optional<PlayerId> Accounts::ownerOf(std::string_view key) {
  auto row = database_.query("SELECT account FROM login_keys WHERE hash = ?", {hash("key", key)});
  return row.next() ? std::optional(row.integer(0)) : std::nullopt;
}

bool Accounts::has(std::string_view deviceId) {
  return database_.query("SELECT 1 FROM accounts WHERE device = ?", {hash("device", deviceId)})
      .next();
}

PlayerId Accounts::accountOf(std::string_view deviceId) {
  const std::string device = hash("device", deviceId);
  if (auto row = database_.query("SELECT id FROM accounts WHERE device = ?", {device});
      row.next()) {
    return row.integer(0);
  }
  // The id names the save, so it follows from the device alone: any server gives the same one.
  // Changing this rule would part every player from their save.
  PlayerId id = std::stoll(hash("player", deviceId).substr(0, 12), nullptr, 16) % kLastId + 1;
  while (!database_.execute("INSERT INTO accounts VALUES (?, ?) ON CONFLICT (id) DO NOTHING",
                            {id, device})) {
    id = id % kLastId + 1;
  }
  return id;
}

}  // namespace vesk::server
