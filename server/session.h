#pragma once

#include <optional>
#include <string>
#include <vector>

#include "code/server/messages.h"
#include "platform/wire.h"
#include "server/registrations.h"
#include "server/world.h"

namespace vesk::server {

// The server's side of one connection, without the socket.
class Session {
 public:
  // The replies, or nothing: hang up.
  using Answer = std::optional<std::vector<Message>>;

  // Without registrations a peer may make any number of accounts.
  Session(World& world, emLogic protocol, Registrations* registrations = nullptr,
          std::string address = {})
      : world_(world),
        protocol_(protocol),
        registrations_(registrations),
        address_(std::move(address)) {}

  // Throws sql::Error.
  Answer handle(const Message& message);

  // Whether the peer has shown a good key. It may then stay silent, as a player does who is
  // thinking of a nickname.
  bool isKnown() const { return isKnown_; }

 private:
  Answer guestLogin(const Record& request);
  Answer login(const Record& request);
  Answer upload(const Record& request);
  Answer ranking();
  Answer fetchRival(const Record& request);
  Answer win(const Record& request);
  Answer defeat();
  Message tellRank(std::int64_t rank);
  std::int64_t ownRank();
  bool isChallengeable(std::int64_t rank);

  struct Rival {
    std::int64_t id = 0;
    bool isChallengeable = false;  // by the ranking that the player was offered
  };

  World& world_;
  emLogic protocol_;
  Registrations* registrations_;
  std::string address_;
  bool hasIssuedKey_ = false;
  bool isKnown_ = false;
  std::optional<PlayerId> player_;  // once logged in
  std::optional<Rival> rival_;      // last fetched and not yet fought
  std::int64_t toldRank_ = 0;
  // Whom the last ranking offered as rivals, by their ranks then.
  std::optional<std::vector<std::int64_t>> challengeable_;
};

}  // namespace vesk::server
