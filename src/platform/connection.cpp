/*
 * Carries messages over TCP with asio and no thread of its own: handlers run only while poll()
 * turns the io_context. TcpConnection holds the newest Link, which goes from Connecting to Open to
 * Ended, or straight to Ended. Once open, readHeader() and readBody() start each other in turn,
 * while send() collects frames and write() passes them on. A failed operation leads to end(),
 * which posts one report to the listener unless the link was abandoned.
 */
#include "platform/connection.h"

#include <utility>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

namespace vesk {
namespace {

using asio::ip::tcp;

constexpr int kHandlersPerPoll = 64;  // a flooding server must not hold up the frame
constexpr std::size_t kMaxUnsent = 4 * wire::kMaxBody;
// How long a message that has had no answer is worth polling for more often than once a frame.
constexpr auto kAnswerSoon = std::chrono::seconds(2);

// One attempt to connect, and the connection that comes of it. Its pending operations keep it
// alive; once it has ended they do nothing.
class Link : public std::enable_shared_from_this<Link> {
 public:
  Link(asio::io_context& io, const Connection::Listener& listener)
      : listener_(listener), resolver_(io), socket_(io), timer_(io) {}

  void connect(const std::string& host, int port, std::chrono::milliseconds timeout) {
    timer_.expires_after(timeout);
    // Cancelling the timer gives an error here. The state is checked as well, because the timer
    // may have run out just before the connection opened, with this handler already queued.
    timer_.async_wait([self = shared_from_this()](asio::error_code error) {
      if (!error && self->state_ == State::Connecting) self->end();
    });
    asio::error_code isName;
    const auto address = asio::ip::make_address(host, isName);
    if (!isName) return connectTo(std::array{tcp::endpoint(address, port)});
    resolver_.async_resolve(host, std::to_string(port),
                            step([this](const auto& endpoints) { connectTo(endpoints); }));
  }

  void send(const Message& message) {
    const auto frame = wire::encode(message);
    if (state_ != State::Open || !frame) return;
    // Ends the link when the server doesn't read, instead of letting the buffer grow. The check
    // comes before the append, so the buffer can pass the limit by one frame.
    if (unsent_.size() > kMaxUnsent) return end();
    unsent_ += *frame;
    sentAt_ = std::chrono::steady_clock::now();
    isAnswered_ = false;
    // If a write is under way, its handler calls write() again and picks up this frame.
    if (sending_.empty()) write();
  }

  void end() {
    if (state_ == State::Ended) return;
    // Chosen before the state changes: an open link reports `closed`, a connecting one `failed`.
    const auto& report = state_ == State::Open ? listener_.closed : listener_.failed;
    state_ = State::Ended;
    asio::error_code ignored;
    socket_.close(ignored);
    resolver_.cancel();
    timer_.cancel();
    // Posted, so the listener is not called from inside send() or close(). abandoned_ is read only
    // when the handler runs, so a drop() that follows still silences the report.
    asio::post(socket_.get_executor(), [self = shared_from_this(), &report] {
      if (!self->abandoned_) report();
    });
  }

  void abandon() {
    // Set first, because end() returns at once for a link that has ended but whose report is still
    // queued.
    abandoned_ = true;
    end();
  }

  bool isWaiting() const {
    if (state_ == State::Connecting) return true;
    return state_ == State::Open && !isAnswered_ &&
           std::chrono::steady_clock::now() - sentAt_ < kAnswerSoon;
  }

 private:
  enum class State { Connecting, Open, Ended };

  // The handler of an operation: goes on with `next` if all is well.
  template <class Next>
  struct Step {
    // The second check also stops a handler that succeeded but was still queued when the link
    // ended. `link` keeps the object alive for the bare `this` inside `next`.
    void operator()(asio::error_code error, const auto& result) const {
      if (error) link->end();
      if (link->state_ != State::Ended) next(result);
    }
    std::shared_ptr<Link> link;
    Next next;
  };
  template <class Next>
  Step<Next> step(Next next) {
    return {shared_from_this(), std::move(next)};
  }

  void connectTo(const auto& endpoints) {
    asio::async_connect(socket_, endpoints, step([this](const tcp::endpoint&) {
                          state_ = State::Open;
                          timer_.cancel();
                          asio::error_code ignored;
                          socket_.set_option(tcp::no_delay(true), ignored);
                          socket_.set_option(tcp::socket::keep_alive(true), ignored);
                          readHeader();
                          // Comes last, since the listener may send on this link or close it.
                          listener_.connected();
                        }));
  }

  void readHeader() {
    asio::async_read(socket_, asio::buffer(header_), step([this](std::size_t) {
                       const auto size = wire::bodySize(header_);
                       // async_read() finishes only with a full header, so a header that gives no
                       // size is a broken stream, not a partial read.
                       size ? readBody(*size) : end();
                     }));
  }

  void readBody(std::size_t size) {
    body_.resize(size);
    asio::async_read(socket_, asio::buffer(body_), step([this](std::size_t) {
                       const auto message = wire::decode(body_);
                       if (!message) return end();
                       readHeader();
                       // Any message counts as an answer, whichever one was sent.
                       isAnswered_ = true;
                       listener_.received(*message);
                     }));
  }

  void write() {
    // Takes all that has gathered: three messages sent during one write leave together in the
    // next. sending_ must stay untouched until the handler runs, and when empty it tells send()
    // that no write is under way.
    sending_ = std::exchange(unsent_, {});
    if (sending_.empty()) return;
    asio::async_write(socket_, asio::buffer(sending_), step([this](std::size_t) { write(); }));
  }

  // The connection's own listener, not a copy, so it must outlive the link's handlers.
  const Connection::Listener& listener_;
  tcp::resolver resolver_;
  tcp::socket socket_;
  asio::steady_timer timer_;
  State state_ = State::Connecting;
  bool abandoned_ = false;
  bool isAnswered_ = true;
  std::chrono::steady_clock::time_point sentAt_;
  wire::Header header_{};
  std::string body_;
  std::string sending_;
  std::string unsent_;
};

class TcpConnection final : public Connection {
 public:
  explicit TcpConnection(std::chrono::milliseconds connectTimeout) : timeout_(connectTimeout) {}

  void connect(const std::string& host, int port) override {
    // The old link may live on in its pending handlers, but it no longer reports.
    drop();
    link_ = std::make_shared<Link>(io_, listener_);
    link_->connect(host, port, timeout_);
  }
  void send(const Message& message) override {
    if (link_) link_->send(message);
  }
  void close() override {
    if (link_) link_->end();
  }
  void drop() override {
    if (link_) link_->abandon();
  }
  void poll() override {
    // An io_context that has run out of work counts as stopped and would run nothing more without
    // this.
    io_.restart();
    for (int i = 0; i < kHandlersPerPoll && io_.poll_one() > 0; ++i) {
    }
  }
  bool isWaiting() const override { return link_ && link_->isWaiting(); }

 private:
  std::chrono::milliseconds timeout_;
  // Declared before link_ and so destroyed after it, as the link's socket and timer need their
  // io_context.
  asio::io_context io_;
  std::shared_ptr<Link> link_;
};

}  // namespace

std::unique_ptr<Connection> makeTcpConnection(std::chrono::milliseconds connectTimeout) {
  return std::make_unique<TcpConnection>(connectTimeout);
}

}  // namespace vesk
