// What the shared server holds for each open connection: one that has sent nothing, and one that
// has announced the longest message and sent none of it.
#include <fmt/core.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "figures.h"
#include "interruption.h"
#include "support/server_process.h"
#include "support/socket.h"

namespace vesk::bench {
namespace {

constexpr int kAddresses = 40;
constexpr int kEach = 50;  // within the default limit of one address
constexpr int kPeers = kAddresses * kEach;
constexpr double kTarget = 8;  // KiB

// The growth of a fresh server's resident memory, in KiB for each peer that sends these bytes.
double kibibytesEach(const std::string& sent) {
  using namespace std::chrono_literals;
  std::unique_lock cleanUp = holdCleanUp();
  const test::ServerProcess server;
  cleanUp.unlock();
  test::Socket::connect(server.address.accountPort).write(sent);  // a first one warms it up
  std::this_thread::sleep_for(100ms);
  const std::ptrdiff_t files = server.openFiles();
  const double before = server.residentKibibytes();
  std::vector<test::Socket> peers;
  for (int address = 1; address <= kAddresses; ++address) {
    const std::string from = fmt::format("127.0.6.{}", address);
    for (int i = 0; i < kEach; ++i) {
      peers.push_back(test::Socket::connect(server.address.accountPort, from.c_str()));
      if (!peers.back().write(sent)) throw std::runtime_error("the server has hung up");
    }
  }
  for (int i = 0; i < 1000 && server.openFiles() < files + kPeers; ++i) {
    std::this_thread::sleep_for(10ms);
  }
  if (server.openFiles() < files + kPeers) throw std::runtime_error("the server has hung up");
  std::this_thread::sleep_for(300ms);  // for it to read what they sent
  return (server.residentKibibytes() - before) / kPeers;
}

}  // namespace

void measureConnections(Figures& figures) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  for (int round = 0; round < 3; ++round) {
    figures.note("connection.bare", kibibytesEach(""));
    figures.note("connection.announced", kibibytesEach(std::string("\0\1\0\0", 4)));
  }
}

void printConnections(const Figures& figures) {
  const double announced = figures["connection.announced"];
  fmt::print("\n| the shared server, {} connections from {} addresses | memory each | target | |\n",
             kPeers, kAddresses);
  fmt::print("|---|---|---|---|\n");
  fmt::print("| that have sent nothing | {:.1f} KiB | | |\n", figures["connection.bare"]);
  fmt::print("| that have announced 64 KiB and sent none | {:.1f} KiB | ≤ {} KiB | {} |\n",
             announced, kTarget, announced <= kTarget ? "holds" : "**missed**");
}

}  // namespace vesk::bench
