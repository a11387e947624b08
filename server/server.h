#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/log.h"
#include "platform/config.h"

namespace vesk::server {

class World;
struct Robot;

// The account and logic servers on their two ports, served by one thread of their own from
// construction to destruction.
class Server {
 public:
  struct Options {
    ServerAddress listen{"127.0.0.1", 0, 0};  // port 0 takes a free one
    // For a login, for the rest of a message that has begun, and for taking a reply.
    std::chrono::milliseconds patience = std::chrono::seconds(10);
    // For the next message of a peer that has shown a good key.
    std::chrono::milliseconds idleTimeout = std::chrono::minutes(10);
    int maxConnections = 4096;  // open on both ports; one more is closed at once
    // An address is an IPv4 one, or an IPv6 /64.
    int connectionsPerAddress = 64;  // open from one address; one more is closed at once
    int accountsPerAddress = 20;     // new ones a day from one address
    Log log;                         // written from the server's thread
  };

  // Throws when it cannot listen.
  Server(std::unique_ptr<World> world, Options options);
  ~Server();

  const ServerAddress& address() const;
  // False where it serves from memory: what it is told goes with it.
  bool isKept() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The server inside a game, on free loopback ports. Where it cannot use its file (damaged, another
// program's, or held by another server) or write to it, it runs from memory: the player loses the
// arena's standings, but not the way to the save.
std::unique_ptr<Server> startOwnServer(const std::filesystem::path& dataFolder,
                                       const std::vector<Robot>& robots, const Log& log);

}  // namespace vesk::server
