#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "base/files.h"
#include "base/search_paths.h"
#include "server/server.h"
#include "server/world.h"
#include "vesk/edit/tables.h"
#include "vesk/login/nick_name_lib_model.h"

namespace {

using namespace vesk;

// Each player takes a descriptor, and the usual soft limit is 1,024.
void raiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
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
  app.add_option("--listen", listen.host, "The address to listen on; 0.0.0.0 is every one");
  app.add_option("--account-port", listen.accountPort, "0 takes a free one");
  app.add_option("--logic-port", listen.logicPort, "0 takes a free one");
  int idleTimeout = 600;
  server::Server::Options options;
  app.add_option("--idle-timeout", idleTimeout,
                 "Seconds after which a logged-in connection that sends nothing is closed")
      ->check(CLI::PositiveNumber);
  app.add_option("--connections-per-address", options.connectionsPerAddress,
                 "Open connections from one address; one more is closed at once")
      ->check(CLI::PositiveNumber);
  app.add_option("--accounts-per-address", options.accountsPerAddress,
                 "New accounts a day from one address")
      ->check(CLI::NonNegativeNumber);
  CLI11_PARSE(app, argc, argv);
  options.listen = listen;
  options.idleTimeout = std::chrono::seconds(idleTimeout);

  // Blocked before any thread starts, so that they arrive only at sigwait.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  raiseDescriptorLimit();

  const Log log;
  try {
    const server::Server running(openWorld(folder), options);
    const ServerAddress& address = running.address();
    log.print("Listening on {}:{}:{}", address.host, address.accountPort, address.logicPort);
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
