#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/connection.h"
#include "server/session.h"

namespace vesk::test {

// The real servers' logic without sockets or a thread, so that no reply races the virtual clock:
// what is sent is answered at the next poll. It listens on the default ports of ServerAddress and
// must outlive its connections.
class MemoryServer {
 public:
  explicit MemoryServer(std::vector<server::Robot> robots);

  std::unique_ptr<Connection> makeConnection();
  server::World& world() { return world_; }
  server::PlayerId idOf(const std::string& deviceId);

  // Cuts every open connection.
  void hangUp();

  bool isAccountUp = true;  // whether a connect succeeds
  bool isLogicUp = true;
  // May change or withhold the answer to a request.
  std::function<void(const Message& request, server::Session::Answer& answer)> tamper;
  std::vector<Message> requests;  // all so far
  int accountConnects = 0;        // attempts
  int logicConnects = 0;

 private:
  class Line;

  server::World world_;
  std::set<Line*> lines_;
};

// One with the game's hundred robots. Give it to several drivers for a shared arena.
std::shared_ptr<MemoryServer> makeMemoryServer();

}  // namespace vesk::test
