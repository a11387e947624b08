#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/wire.h"

namespace vesk::test {

// A blocking TCP socket on loopback, for playing a peer that may misbehave. A wait ends after
// five seconds.
class Socket {
 public:
  static Socket listen();  // on a free port
  // From another local address, such as 127.0.6.1, where one is given; to ::1 over IPv6.
  static Socket connect(std::uint16_t port, const char* from = nullptr,
                        const char* to = "127.0.0.1");
  Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  ~Socket();

  std::uint16_t port() const;
  Socket accept();

  bool write(std::string_view bytes);
  bool send(const Message& message) { return write(wire::encode(message).value()); }
  std::optional<Message> receive();
  // Whether the other side hangs up without another byte.
  bool isHungUp();

 private:
  explicit Socket(int fd);

  int fd_;
};

// Any bytes, behind their true length.
std::string framed(std::string_view body);

}  // namespace vesk::test
