/*
 * Serves files over HTTP from a thread of its own, so that downloads run through a real socket.
 * The test and that thread share the files, faults and noted requests under one mutex. The
 * constructor listens before the thread starts, so an early request waits in the queue. A request
 * is read up to its blank line, noted, and answered with the file or as its fault demands.
 */
#include "support/update_site.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/manifest.h"

namespace vesk::test {

std::string manifestOf(std::int64_t version, const Files& files, const std::string& address) {
  std::string assets;
  for (const auto& [path, contents] : files) {
    // The comma goes ahead of each entry but the first. Braces are doubled because fmt takes
    // single ones for fields.
    assets += fmt::format(R"({}"{}": {{"size": {}, "sha256": "{}"}})", assets.empty() ? "" : ",",
                          path, contents.size(), sha256Of(contents));
  }
  return fmt::format(R"({{"version": {}, "address": "{}", "assets": {{{}}}}})", version, address,
                     assets);
}

struct UpdateSite::Server {
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port is 0 until the constructor reads back the one the kernel chose.
  sockaddr_in where{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  std::mutex mutex;
  Files files;
  std::map<std::string, Fault> faults;
  std::vector<std::string> requests;
  std::thread thread;

  void run() {
    std::vector<int> waiting;
    // Clients are answered one after another. The loop ends when accept fails, which the
    // destructor brings about by shutting the listener down.
    for (int client; (client = ::accept(listener, nullptr, nullptr)) >= 0;) {
      if (answer(client)) {
        ::close(client);
      } else {
        // Closing it would show the client an end at once, so a silent connection is held until
        // the site goes.
        waiting.push_back(client);
      }
    }
    for (const int client : waiting) ::close(client);
  }

  bool answer(int client) {
    std::string request;
    for (char byte; !request.ends_with("\r\n\r\n"); request += byte) {
      // A client that hangs up before the blank line is closed without its request being noted.
      if (::read(client, &byte, 1) != 1) return true;
    }
    const std::size_t start = std::string_view("GET /").size();
    // "GET /a/b HTTP/1.1" gives "a/b": five characters are skipped, and the next space ends the
    // path.
    const std::string path = request.substr(start, request.find(' ', start) - start);

    const std::scoped_lock lock(mutex);
    requests.push_back(path);
    // A path without a file is Missing whatever its fault says. For one without a fault, the
    // lookup adds None, the first value of the enum.
    const Fault fault = files.contains(path) ? faults[path] : Fault::Missing;
    if (fault == Fault::Silent) return false;
    const std::string body = fault == Fault::Missing ? "not here" : files[path];
    // The length is that of the whole body even for Cut: of 10 bytes 5 are sent under a length of
    // 10, which lets the client notice.
    const std::string reply =
        fmt::format("HTTP/1.1 {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                    fault == Fault::Missing ? "404 Not Found" : "200 OK", body.size(),
                    fault == Fault::Cut ? body.substr(0, body.size() / 2) : body);
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    return true;
  }
};

// no_proxy keeps clients that heed it, such as libcurl, from sending these requests to a proxy
// named in the environment.
UpdateSite::UpdateSite() : server_(std::make_unique<Server>()) {
  ::setenv("no_proxy", "127.0.0.1", 1);
  auto* where = reinterpret_cast<sockaddr*>(&server_->where);
  socklen_t size = sizeof server_->where;
  if (::bind(server_->listener, where, size) != 0 || ::listen(server_->listener, 8) != 0 ||
      ::getsockname(server_->listener, where, &size) != 0) {
    throw std::runtime_error("can't listen on loopback");
  }
  server_->thread = std::thread(&Server::run, server_.get());
}

UpdateSite::~UpdateSite() {
  ::shutdown(server_->listener, SHUT_RDWR);
  // Joined after the shutdown that wakes accept, and before the close, so the thread can't use a
  // closed descriptor.
  server_->thread.join();
  ::close(server_->listener);
}

std::string UpdateSite::address() const {
  return fmt::format("http://127.0.0.1:{}", ntohs(server_->where.sin_port));
}

void UpdateSite::publish(std::int64_t version, const Files& files) {
  // The version file comes last, so a client that sees the new version finds its files and
  // manifest in place.
  for (const auto& [path, contents] : files) serve(path, contents);
  serve("manifests/project.manifest", manifestOf(version, files));
  serve("manifests/version.manifest", fmt::format(R"({{"version": {}}})", version));
}

void UpdateSite::serve(const std::string& path, const std::string& contents) {
  const std::scoped_lock lock(server_->mutex);
  server_->files[path] = contents;
  // Serving a path clears its fault, so spoil has to come after serve or publish.
  server_->faults.erase(path);
}

void UpdateSite::spoil(const std::string& path, Fault fault) {
  const std::scoped_lock lock(server_->mutex);
  server_->faults[path] = fault;
}

std::vector<std::string> UpdateSite::takeRequests() {
  const std::scoped_lock lock(server_->mutex);
  return std::exchange(server_->requests, {});
}

}  // namespace vesk::test
