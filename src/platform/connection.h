#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/wire.h"

namespace vesk {

// One client connection to a server. No call blocks, and the listener is called only from poll().
class Connection {
 public:
  struct Listener {
    std::function<void()> connected;
    std::function<void()> failed;
    std::function<void()> closed;  // also after close()
    std::function<void(const Message&)> received;
  };

  virtual ~Connection() = default;

  void setListener(Listener listener) { listener_ = std::move(listener); }

  // Answered by exactly one of `connected` and `failed`. An earlier attempt or connection is
  // dropped.
  virtual void connect(const std::string& host, int port) = 0;
  // Without an open connection the message is dropped.
  virtual void send(const Message& message) = 0;
  virtual void close() = 0;
  // Closes without calling the listener.
  virtual void drop() = 0;
  // Delivers what has happened since the last call.
  virtual void poll() = 0;
  // Connecting, or a message sent a moment ago has had no answer yet: worth polling soon.
  virtual bool isWaiting() const { return false; }

 protected:
  Listener listener_;
};

std::unique_ptr<Connection> makeTcpConnection(
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(5));

}  // namespace vesk
