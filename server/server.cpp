#include "server/server.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <map>
#include <thread>
#include <utility>

#include "server/address_group.h"
#include "server/session.h"

namespace vesk::server {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// What the peers of both ports share.
struct Common {
  World& world;
  const Server::Options& options;
  Registrations registrations{options.accountsPerAddress};
  std::map<asio::ip::address, int> crowds;  // the open connections of each address group
  int open = 0;                             // on both ports
};

// One connection. It reads a message only when the last reply has gone out, so a peer that floods
// or never reads holds up nobody but itself and no queue can grow. It lives while a read or a
// write is pending: a step that starts none hangs up. Its buffer holds no more than has arrived of
// a message, or its reply, and nothing between them.
class Peer : public std::enable_shared_from_this<Peer> {
 public:
  Peer(tcp::socket socket, emLogic protocol, Common& common, asio::ip::address address)
      : socket_(std::move(socket)),
        timer_(socket_.get_executor()),
        session_(common.world, protocol, &common.registrations, address.to_string()),
        options_(common.options),
        common_(common),
        address_(address),
        loginDeadline_(Clock::now() + options_.patience) {
    ++common_.crowds[address_];
    ++common_.open;
    asio::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    socket_.set_option(tcp::socket::keep_alive(true), ignored);
    // Left to grow, the buffer would take megabytes for a peer that never reads.
    socket_.set_option(tcp::socket::send_buffer_size(64 * 1024), ignored);
  }

  ~Peer() {
    --common_.open;
    if (--common_.crowds[address_] == 0) common_.crowds.erase(address_);
  }

  void awaitMessage() {
    std::string().swap(buffer_);  // an idle peer keeps no room
    hangUpAt(Clock::now() + options_.idleTimeout);
    asio::async_read(socket_, asio::buffer(header_), Then{shared_from_this(), &Peer::readBody});
  }

 private:
  struct Then {
    void operator()(asio::error_code error, std::size_t = 0) const {
      if (!error) (peer.get()->*next)();
    }
    std::shared_ptr<Peer> peer;
    void (Peer::*next)();
  };

  void readBody() {
    const auto size = wire::bodySize(header_);
    if (!size) return;
    hangUpAt(Clock::now() + options_.patience);
    bodySize_ = *size;
    readMore();
  }

  // The buffer grows by what has arrived: an announced length by itself costs nothing.
  void readMore() {
    if (buffer_.size() == bodySize_) return answer();
    socket_.async_wait(tcp::socket::wait_read, Then{shared_from_this(), &Peer::take});
  }

  void take() {
    asio::error_code error;
    const std::size_t waiting = socket_.available(error);
    if (error || waiting == 0) return;  // the peer has gone
    const std::size_t had = buffer_.size();
    const std::size_t wanted = had + std::min(waiting, bodySize_ - had);
    // Doubling as usual, but never beyond the message.
    if (wanted > buffer_.capacity()) buffer_.reserve(std::min(bodySize_, 2 * wanted));
    buffer_.resize(wanted);
    const std::size_t got = socket_.read_some(asio::buffer(buffer_) + had, error);
    if (error) return;
    buffer_.resize(had + got);
    readMore();
  }

  void answer() try {
    const auto message = wire::decode(buffer_);
    const Session::Answer replies = message ? session_.handle(*message) : std::nullopt;
    if (!replies) return;
    buffer_.clear();
    for (const Message& reply : *replies) buffer_ += wire::encode(reply).value();
    asio::async_write(socket_, asio::buffer(buffer_),
                      Then{shared_from_this(), &Peer::awaitMessage});
  } catch (const std::exception& failure) {
    options_.log.error("The server dropped a request: {}", failure.what());
  }

  void hangUpAt(Clock::time_point deadline) {
    timer_.expires_at(session_.isKnown() ? deadline : loginDeadline_);
    timer_.async_wait([weak = weak_from_this()](asio::error_code error) {
      const auto self = weak.lock();
      if (self && self->timer_.expiry() <= Clock::now()) self->socket_.close(error);
    });
  }

  tcp::socket socket_;
  asio::steady_timer timer_;
  Session session_;
  const Server::Options& options_;
  Common& common_;
  const asio::ip::address address_;  // as the limits count it
  Clock::time_point loginDeadline_;
  wire::Header header_{};
  std::size_t bodySize_ = 0;
  std::string buffer_;
};

// A port that is taken says which of the two it is.
tcp::acceptor listenOn(asio::io_context& io, const std::string& host, std::uint16_t number,
                       const char* name) {
  try {
    return tcp::acceptor(io, {asio::ip::make_address(host), number});
  } catch (const asio::system_error& error) {
    throw std::runtime_error(fmt::format("the {} {}: {}", name, number, error.code().message()));
  }
}

class Port {
 public:
  Port(asio::io_context& io, std::uint16_t number, emLogic protocol, Common& common)
      : acceptor_(listenOn(io, common.options.listen.host, number,
                           protocol == emLogic_AccountServer ? "account port" : "logic port")),
        pause_(io),
        protocol_(protocol),
        common_(common) {
    accept();
  }

  std::uint16_t number() const { return acceptor_.local_endpoint().port(); }

 private:
  void accept() {
    acceptor_.async_accept([this](asio::error_code error, tcp::socket socket) {
      if (error) {
        // Out of descriptors, most likely: trying again at once would spin.
        pause_.expires_after(std::chrono::milliseconds(100));
        pause_.async_wait([this](asio::error_code) { accept(); });
        return;
      }
      admit(std::move(socket));
      accept();
    });
  }

  // One beyond the most in all, or from its address, is closed with the socket.
  void admit(tcp::socket socket) {
    asio::error_code error;
    const asio::ip::address address = addressGroup(socket.remote_endpoint(error).address());
    const auto crowd = common_.crowds.find(address);
    if (error || common_.open >= common_.options.maxConnections ||
        (crowd != common_.crowds.end() && crowd->second >= common_.options.connectionsPerAddress)) {
      return;
    }
    std::make_shared<Peer>(std::move(socket), protocol_, common_, address)->awaitMessage();
  }

  tcp::acceptor acceptor_;
  asio::steady_timer pause_;
  const emLogic protocol_;
  Common& common_;
};

}  // namespace

class Server::Impl {
 public:
  Impl(std::unique_ptr<World> world, Options options)
      : world_(std::move(world)), options_(std::move(options)) {}
  ~Impl() { io_.stop(); }

  const ServerAddress& address() const { return address_; }
  bool isKept() const { return world_->isKept(); }

 private:
  std::unique_ptr<World> world_;
  Options options_;
  Common common_{*world_, options_};  // outlives the peers, which go with the io context
  asio::io_context io_{1};
  Port account_{io_, options_.listen.accountPort, emLogic_AccountServer, common_};
  Port logic_{io_, options_.listen.logicPort, emLogic_LoginLS, common_};
  ServerAddress address_{options_.listen.host, account_.number(), logic_.number()};
  std::jthread thread_{[this] { io_.run(); }};
};

Server::Server(std::unique_ptr<World> world, Options options)
    : impl_(std::make_unique<Impl>(std::move(world), std::move(options))) {}

Server::~Server() = default;

const ServerAddress& Server::address() const {
  return impl_->address();
}

bool Server::isKept() const {
  return impl_->isKept();
}

std::unique_ptr<Server> startOwnServer(const std::filesystem::path& dataFolder,
                                       const std::vector<Robot>& robots, const Log& log) {
  const auto file = dataFolder / World::kFileName;
  std::unique_ptr<World> world;
  try {
    world = std::make_unique<World>(file, robots);
  } catch (const sql::Error& error) {
    log.print("Cannot use {} ({}); the arena is not kept this time", file.string(), error.what());
    world = std::make_unique<World>(World::kInMemory, robots);
  }
  return std::make_unique<Server>(std::move(world), Server::Options{});
}

}  // namespace vesk::server
