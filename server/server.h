#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "base/log.h"
#include "platform/config.h"

namespace vesk::server {

class World;

// The account and logic servers on their two ports, served by one thread of their own from
// construction to destruction.
class Server {
 public:
  struct Options {
    ServerAddress listen{"127.0.0.1", 0, 0};  // port 0 takes a free one
    // For a login, for the rest of a message that has begun, and for taking a reply.
    std::chrono::milliseconds patience = std::chrono::seconds(10);
    Log log;  // written from the server's thread
  };

  // Throws when it cannot listen.
  Server(std::unique_ptr<World> world, Options options);
  ~Server();

  const ServerAddress& address() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vesk::server
