/*
 * Runs server sessions in the same process behind the client's Connection interface. A Line hands
 * each message to its own session at once, but queues the replies and the connection's events
 * until poll() passes them to the listener. The lines share one world and enter themselves in the
 * server's set, through which hangUp() reaches them.
 */
#include "support/memory_server.h"

#include <deque>

#include "base/files.h"
#include "base/search_paths.h"
#include "platform/config.h"
#include "support/test_tables.h"
#include "vesk/login/nick_name_lib_model.h"

namespace vesk::test {
namespace {

// What does not survive the wire must not survive here either.
Message throughWire(const Message& message) {
  return wire::decode(wire::encode(message).value().substr(sizeof(wire::Header))).value();
}

}  // namespace

class MemoryServer::Line final : public Connection {
 public:
  explicit Line(MemoryServer& server) : server_(server) { server_.lines_.insert(this); }
  ~Line() override { server_.lines_.erase(this); }

  void connect(const std::string&, int port) override {
    drop();
    // Any port but the default account port counts as the logic server's.
    const bool isAccount = port == ServerAddress{}.accountPort;
    ++(isAccount ? server_.accountConnects : server_.logicConnects);
    if (isAccount ? server_.isAccountUp : server_.isLogicUp) {
      session_.emplace(server_.world_, isAccount ? emLogic_AccountServer : emLogic_LoginLS);
    }
    events_.push_back(session_ ? listener_.connected : listener_.failed);
  }

  void send(const Message& message) override {
    if (!session_) return;
    // A copy, because a reference into `requests` would dangle once the vector grows.
    const Message request = server_.requests.emplace_back(throughWire(message));
    auto answer = session_->handle(request);
    if (server_.tamper) server_.tamper(request, answer);
    // Replies queued earlier are still delivered before the closed event.
    if (!answer) return close();
    for (const Message& reply : *answer) {
      events_.push_back([this, reply = throughWire(reply)] { listener_.received(reply); });
    }
  }

  void close() override {
    if (session_) events_.push_back(listener_.closed);
    session_.reset();
  }

  void drop() override {
    // Unlike close(), this tells the listener nothing and discards what was still due.
    session_.reset();
    events_.clear();
  }

  void poll() override {
    // The count is taken first, so events that a handler adds wait for the next poll. A handler
    // may also call drop(), hence the second test and the move out of the queue before the call.
    for (auto due = events_.size(); due > 0 && !events_.empty(); --due) {
      const auto event = std::move(events_.front());
      events_.pop_front();
      event();
    }
  }

 private:
  MemoryServer& server_;
  std::optional<server::Session> session_;
  std::deque<std::function<void()>> events_;
};

MemoryServer::MemoryServer(std::vector<server::Robot> robots)
    : world_(server::World::kInMemory, std::move(robots)) {}

std::unique_ptr<Connection> MemoryServer::makeConnection() {
  return std::make_unique<Line>(*this);
}

server::PlayerId MemoryServer::idOf(const std::string& deviceId) {
  return world_.accounts().ownerOf(world_.accounts().issueKey(deviceId)).value();
}

void MemoryServer::hangUp() {
  for (Line* line : lines_) line->close();
}

std::shared_ptr<MemoryServer> makeMemoryServer() {
  // Built once; each server gets its own copy.
  static const auto robots = server::makeRobots(
      tables(), loadNickNameLib(SearchPaths(shippedAssetsFolder() / "src"), Edition::English));
  return std::make_shared<MemoryServer>(robots);
}

}  // namespace vesk::test
