#include "support/socket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace vesk::test {
namespace {

void require(int result) {
  if (result < 0) throw std::system_error(errno, std::generic_category());
}

sockaddr_in loopback(std::uint16_t port) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

}  // namespace

Socket::Socket(int fd) : fd_(fd) {
  require(fd);
  const timeval patience{.tv_sec = 5};
  for (const int option : {SO_RCVTIMEO, SO_SNDTIMEO}) {
    require(setsockopt(fd, SOL_SOCKET, option, &patience, sizeof patience));
  }
}

Socket::~Socket() {
  if (fd_ >= 0) ::close(fd_);
}

Socket Socket::listen() {
  Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const sockaddr_in address = loopback(0);
  require(::bind(socket.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address));
  require(::listen(socket.fd_, 1));
  return socket;
}

Socket Socket::connect(std::uint16_t port, const char* from) {
  Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (from) {
    sockaddr_in source{.sin_family = AF_INET};
    if (inet_pton(AF_INET, from, &source.sin_addr) != 1) throw std::invalid_argument(from);
    require(::bind(socket.fd_, reinterpret_cast<const sockaddr*>(&source), sizeof source));
  }
  const sockaddr_in address = loopback(port);
  require(::connect(socket.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address));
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
    const auto sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) return false;
    bytes.remove_prefix(sent);
  }
  return true;
}

std::optional<Message> Socket::receive() {
  wire::Header header{};
  if (recv(fd_, header.data(), header.size(), MSG_WAITALL) != std::ssize(header)) return {};
  std::string body(wire::bodySize(header).value(), '\0');
  if (recv(fd_, body.data(), body.size(), MSG_WAITALL) != std::ssize(body)) return {};
  return wire::decode(body);
}

bool Socket::isHungUp() {
  char byte = 0;
  const auto got = recv(fd_, &byte, 1, 0);
  return got == 0 || (got < 0 && errno == ECONNRESET);
}

std::string framed(std::string_view body) {
  const std::uint32_t size = htonl(body.size());
  return std::string(reinterpret_cast<const char*>(&size), sizeof size).append(body);
}

}  // namespace vesk::test
