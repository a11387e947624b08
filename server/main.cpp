#include <sys/resource.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <asio/ip/address.hpp>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <limits>

#include "base/files.h"
#include "base/search_paths.h"
#include "base/text.h"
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
  log.print("The system allows {} open files, so at most {} connection{}", limit.rlim_cur,
            maxConnections, maxConnections == 1 ? "" : "s");
}

// Decimal digits alone: the option library would also read 0x0, or 010 as 8, and take "" for 0, and
// a check of their range would pass them by.
CLI::Validator wholeNumber(long long least, long long most) {
  const std::string range = fmt::format("a whole number from {} to {}", least, most);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const std::optional<long long> value = parseDecimal(text, least, most);
        if (!value) return fmt::format("takes {}, not \"{}\"", range, text);
        text = std::to_string(*value);  // without leading zeros, which would be read as octal
        return "";
      },
      range);
}

// Before anything is made: the folder, or else the nearest of its parents that exists, is a folder.
std::string folderPath(const std::string& text) {
  if (text.empty()) return "expected a folder";
  std::error_code error;
  for (std::filesystem::path path = std::filesystem::absolute(text, error); !error;
       path = path.parent_path()) {
    std::error_code unseen;  // as a parent that is no folder, or one that may not be looked into
    const auto status = std::filesystem::status(path, unseen);
    std::error_code ignored;
    if (!exists(status) && is_symlink(std::filesystem::symlink_status(path, ignored))) {
      const std::string link = fmt::format("{} is a link to {}", path.string(),
                                           std::filesystem::read_symlink(path, ignored).string());
      if (unseen == std::errc::too_many_symbolic_link_levels) {
        return link + ", which leads round a loop of links";
      }
      if (status.type() != std::filesystem::file_type::not_found) {
        return fmt::format("{}, which cannot be followed: {}", link, unseen.message());
      }
      return link + ", which is not there";
    }
    if (exists(status)) {
      return is_directory(status) ? "" : fmt::format("{} is not a folder", path.string());
    }
    if (path == path.parent_path()) break;
  }
  return "";  // what stands in the way is told when the folder is made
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
  try {
    std::filesystem::create_directories(folder);
  } catch (const std::filesystem::filesystem_error& error) {
    throw std::runtime_error("cannot make the folder: " + error.code().message());
  }
  // SQLite would say only that it cannot open its file.
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    throw std::runtime_error("cannot write in the folder: " +
                             std::generic_category().message(errno));
  }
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
  app.add_option("--data-dir", folder, "Where accounts and the arena are kept")
      ->required()
      ->check(CLI::Validator(folderPath, "DIR"));
  app.add_option("--listen", listen.host, "The address to listen on; 0.0.0.0 is every one")
      ->check(CLI::Validator(numericAddress, "ADDRESS"));
  app.add_option("--account-port", listen.accountPort, "0 takes a free one")
      ->transform(wholeNumber(0, 65535));
  app.add_option("--logic-port", listen.logicPort, "0 takes a free one")
      ->transform(wholeNumber(0, 65535));
  constexpr long long kMost = std::numeric_limits<int>::max();
  int idleTimeout = 600;
  server::Server::Options options;
  app.add_option("--idle-timeout", idleTimeout,
                 "Seconds after which a logged-in connection that sends nothing is closed")
      ->transform(wholeNumber(1, kMost));
  app.add_option("--max-connections", options.maxConnections,
                 "Open connections on both ports; one more is closed at once")
      ->transform(wholeNumber(1, kMost));
  app.add_option("--connections-per-address", options.connectionsPerAddress,
                 "Open connections from one address (of IPv6, one /64); one more is closed at once")
      ->transform(wholeNumber(1, kMost));
  app.add_option("--accounts-per-address", options.accountsPerAddress,
                 "New accounts a day from one address (of IPv6, one /64)")
      ->transform(wholeNumber(0, kMost));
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
