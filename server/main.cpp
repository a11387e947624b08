#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <asio/ip/address.hpp>
#include <charconv>
#include <csignal>

#include "base/files.h"
#include "base/search_paths.h"
#include "server/server.h"
#include "server/world.h"
#include "vesk/edit/tables.h"
#include "vesk/login/nick_name_lib_model.h"

namespace {

using namespace vesk;

// Besides the connections: the listening sockets, the database and its journal, the log.
constexpr rlim_t kOwnDescriptors = 64;

// Each connection takes a descriptor, and the usual soft limit is 1,024. Where even the hard one is
// too low for the connections asked for, they are as many as it allows.
void raiseDescriptorLimit(int& maxConnections, const Log& log) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  getrlimit(RLIMIT_NOFILE, &limit);
  const rlim_t wanted = static_cast<rlim_t>(maxConnections) + kOwnDescriptors;
  if (limit.rlim_cur >= wanted) return;
  maxConnections =
      static_cast<int>(std::max<rlim_t>(limit.rlim_cur, kOwnDescriptors + 1) - kOwnDescriptors);
  log.print("The system allows {} open files, so at most {} connections", limit.rlim_cur,
            maxConnections);
}

// For counts: the option library's own check would print its whole range, to 300 digits.
CLI::Validator atLeast(long long least) {
  return CLI::Validator(
      [least](const std::string& text) -> std::string {
        long long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // What is no number is told so by the conversion.
        if (error != std::errc() || end != text.data() + text.size() || value >= least) return "";
        return "must be at least " + std::to_string(least);
      },
      "at least " + std::to_string(least));
}

// A host name could stand for several addresses, of which one would be taken unseen.
std::string numericAddress(const std::string& text) {
  asio::error_code error;
  asio::ip::make_address(text, error);
  return error ? "takes a numeric address, such as 127.0.0.1, ::1, 0.0.0.0 or ::, and no host name "
                 "(" +
                     text + ")"
               : "";
}

std::unique_ptr<server::World> openWorld(const std::filesystem::path& folder) {
  SearchPaths paths(shippedAssetsFolder());
  paths.append("src");
  std::filesystem::create_directories(folder);
  return std::make_unique<server::World>(
      folder / server::World::kFileName,
      server::makeRobots(loadTables(paths, Edition::English),
                         loadNickNameLib(paths, Edition::English)));
}

int serve(int argc, char** argv) {
  std::string folder;
  ServerAddress listen{"127.0.0.1"};
  CLI::App app("The account and logic servers of Vesk: one arena for several games");
  app.option_defaults()->always_capture_default();
  app.add_option("--data-dir", folder, "Where accounts and the arena are kept")->required();
  app.add_option("--listen", listen.host, "The address to listen on; 0.0.0.0 is every one")
      ->check(CLI::Validator(numericAddress, "ADDRESS"));
  app.add_option("--account-port", listen.accountPort, "0 takes a free one");
  app.add_option("--logic-port", listen.logicPort, "0 takes a free one");
  int idleTimeout = 600;
  server::Server::Options options;
  app.add_option("--idle-timeout", idleTimeout,
                 "Seconds after which a logged-in connection that sends nothing is closed")
      ->check(atLeast(1));
  app.add_option("--max-connections", options.maxConnections,
                 "Open connections on both ports; one more is closed at once")
      ->check(atLeast(1));
  app.add_option("--connections-per-address", options.connectionsPerAddress,
                 "Open connections from one address (of IPv6, one /64); one more is closed at once")
      ->check(atLeast(1));
  app.add_option("--accounts-per-address", options.accountsPerAddress,
                 "New accounts a day from one address (of IPv6, one /64)")
      ->check(atLeast(0));
  app.callback([&] {
    if (listen.accountPort != 0 && listen.accountPort == listen.logicPort) {
      throw CLI::ValidationError("--account-port and --logic-port must differ");
    }
  });
  CLI11_PARSE(app, argc, argv);
  options.listen = listen;
  options.idleTimeout = std::chrono::seconds(idleTimeout);

  // Blocked before any thread starts, so that they arrive only at sigwait.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  const Log log;
  raiseDescriptorLimit(options.maxConnections, log);

  try {
    const server::Server running(openWorld(folder), options);
    const ServerAddress& address = running.address();
    // As --server of the game takes it.
    log.print("Listening on {}:{}", hostAndPort(address.host, address.accountPort),
              address.logicPort);
    int signal = 0;
    sigwait(&stops, &signal);
  } catch (const std::exception& error) {
    log.error("Cannot serve {} on {}: {}", folder, listen.host, error.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return serve(argc, argv);
  } catch (const std::exception& error) {
    Log().error("vesk-server: {}", error.what());
    return 1;
  }
}
