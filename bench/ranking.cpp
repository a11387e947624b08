/*
 * Times a ranking request and its reply over a socket, with 100 and with 100,000 players. Arena
 * first fills the database file directly, then starts a server on it and logs in up to 1,000
 * players. The timed loop only asks and waits, passing from one connection to the next; the
 * building happens before it.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <map>

#include "code/server/messages.h"
#include "server/server.h"
#include "server/world.h"
#include "support/socket.h"
#include "support/temp_folder.h"

namespace vesk::bench {
namespace {

constexpr int kMostConnections = 1000;

// A server with so many players, of whom some, evenly spread over the ladder, are logged in.
class Arena {
 public:
  explicit Arena(int players) {
    // The server runs in this process too, so 1,000 connections need about 2,000 descriptors,
    // above the common soft limit of 1,024.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    const std::vector<std::string> keys = enrol(players, std::min(players, kMostConnections));
    server_.emplace(std::make_unique<server::World>(file_, std::vector<server::Robot>()),
                    server::Server::Options{.connectionsPerAddress = kMostConnections});
    for (const std::string& key : keys) {
      peers_.push_back(test::Socket::connect(server_->address().logicPort));
      ask(peers_.back(), C_LS_LOGIN_LS_X, {{"key", key}, {"version", GAME_VERSION}});
    }
  }

  // Each connection in its turn.
  void askForRanking() { ask(peers_[turn_++ % peers_.size()], C_LS_GET_RANK_X, {}); }

 private:
  std::vector<std::string> enrol(int players, int online) const {
    sql::Database database(file_);
    database.execute("PRAGMA synchronous = OFF");
    server::Accounts accounts(database);
    std::vector<std::string> keys;
    keys.reserve(online);
    for (int i = 0; i < online; ++i) keys.push_back(accounts.issueKey(std::to_string(i)));

    server::Ladder ladder(database);
    sql::Transaction transaction(database);
    // With 100,000 players and 1,000 online this is 100, so players 0, 100, 200 and so on take
    // keys 0, 1, 2. The division must leave no remainder, or i / spacing could run past the keys.
    const int spacing = players / online;
    for (int i = 0; i < players; ++i) {
      ladder.enter({.id = i % spacing == 0 ? accounts.ownerOf(keys[i / spacing]).value() : i,
                    .nickname = "Player " + std::to_string(i),
                    .power = players - i});
    }
    transaction.commit();
    return keys;
  }

  static void ask(test::Socket& peer, LogicMessage request, Record record) {
    peer.send({emLogic_LoginLS, request, std::move(record)});
    if (!peer.receive()) throw std::runtime_error("the server has hung up");
  }

  // The order matters: file_ needs folder_, and destruction runs backwards, closing the peers,
  // then the server, and the folder last.
  const test::TempFolder folder_;
  const std::filesystem::path file_ = folder_ / server::World::kFileName;
  std::optional<server::Server> server_;
  std::vector<test::Socket> peers_;
  std::size_t turn_ = 0;
};

void ranking(benchmark::State& state) {
  static std::map<int, Arena> arenas;  // built once for all repetitions
  const auto players = static_cast<int>(state.range(0));
  Arena& arena = arenas.try_emplace(players, players).first->second;
  for ([[maybe_unused]] auto _ : state) arena.askForRanking();
}

// In each repetition 1,000 requests make each of 1,000 connections ask once, or each of 100 ask
// ten times.
BENCHMARK(ranking)->Arg(100)->Arg(100'000)->Iterations(kMostConnections)->Repetitions(10);

}  // namespace
}  // namespace vesk::bench
