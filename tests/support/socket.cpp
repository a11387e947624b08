/*
 * Wraps blocking TCP sockets in an owning object and moves wire messages over them. Each
 * descriptor, whether created here or accepted, passes through the private constructor, which
 * rejects a failed call and sets the time limits. A failed system call during set-up throws, while
 * write and receive answer with false or nothing when the connection fails.
 */
#include "support/socket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace vesk::test {
namespace {

// Must directly follow the call it checks, as a later one may overwrite errno.
void require(int result) {
  if (result < 0) throw std::system_error(errno, std::generic_category());
}

sockaddr_in loopback(std::uint16_t port) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

// A numeric IPv4 or IPv6 address.
sockaddr_storage endpoint(const char* text, std::uint16_t port, socklen_t& size) {
  sockaddr_storage address{};
  auto& v4 = reinterpret_cast<sockaddr_in&>(address);
  auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
  // inet_pton returns 0 for text of another family, so "::1" falls through to the IPv6 branch.
  if (inet_pton(AF_INET, text, &v4.sin_addr) == 1) {
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    size = sizeof v4;
  } else if (inet_pton(AF_INET6, text, &v6.sin6_addr) == 1) {
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    size = sizeof v6;
  } else {
    throw std::invalid_argument(text);
  }
  return address;
}

}  // namespace

Socket::Socket(int fd) : fd_(fd) {
  require(fd);
  // Without these limits a silent peer would block the test for good. On Linux they also bound
  // accept and connect.
  const timeval patience{.tv_sec = 5};
  for (const int option : {SO_RCVTIMEO, SO_SNDTIMEO}) {
    require(setsockopt(fd, SOL_SOCKET, option, &patience, sizeof patience));
  }
}

Socket::~Socket() {
  // A moved-from socket holds -1, since its descriptor now belongs to another object.
  if (fd_ >= 0) ::close(fd_);
}

Socket Socket::listen() {
  Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // Port 0 lets the kernel choose one, which port() then reads back.
  const sockaddr_in address = loopback(0);
  require(::bind(socket.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address));
  require(::listen(socket.fd_, 1));
  return socket;
}

Socket Socket::connect(std::uint16_t port, const char* from, const char* to) {
  socklen_t size = 0;
  const sockaddr_storage address = endpoint(to, port, size);
  Socket socket(::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // The source address has to be bound before connecting; its port 0 again leaves the choice to
  // the kernel.
  if (from) {
    socklen_t sourceSize = 0;
    const sockaddr_storage source = endpoint(from, 0, sourceSize);
    require(::bind(socket.fd_, reinterpret_cast<const sockaddr*>(&source), sourceSize));
  }
  require(::connect(socket.fd_, reinterpret_cast<const sockaddr*>(&address), size));
  return socket;
}

std::uint16_t Socket::port() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  require(getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size));
  return ntohs(address.sin_port);
}

Socket Socket::accept() {
  return Socket(accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
}

bool Socket::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part, say 3 bytes of 10, and the loop goes on with the other 7. Without
    // MSG_NOSIGNAL, a peer that has closed would end the process by SIGPIPE.
    const auto sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) return false;
    bytes.remove_prefix(sent);
  }
  return true;
}

std::optional<Message> Socket::receive() {
  wire::Header header{};
  // MSG_WAITALL waits for the full size; a hang-up, an error or the time limit leaves it short.
  if (recv(fd_, header.data(), header.size(), MSG_WAITALL) != std::ssize(header)) return {};
  std::string body(wire::bodySize(header).value(), '\0');
  if (recv(fd_, body.data(), body.size(), MSG_WAITALL) != std::ssize(body)) return {};
  return wire::decode(body);
}

bool Socket::isHungUp() {
  char byte = 0;
  const auto got = recv(fd_, &byte, 1, 0);
  // Zero is an orderly close. A byte that arrives, or a wait that runs out, gives false.
  return got == 0 || (got < 0 && errno == ECONNRESET);
}

std::string framed(std::string_view body) {
  // Network byte order: a body of 258 bytes goes behind 00 00 01 02.
  const std::uint32_t size = htonl(body.size());
  return std::string(reinterpret_cast<const char*>(&size), sizeof size).append(body);
}

}  // namespace vesk::test
