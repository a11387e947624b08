/*
 * Builds a game on a manual clock, over in-memory or TCP connections, and takes it through
 * start-up and login. The options outlive each game, so a reopened one gets the same settings,
 * folder and server. Login has two stages: one runs up to the request, the other polls for replies
 * while the manual clock stands still.
 */
#include "support/driver.h"

#include <fstream>
#include <thread>

#include "base/files.h"
#include "vesk/vesk/online.h"

namespace vesk::test {

Driver::Driver(DriverOptions options)
    : options_(std::move(options)),
      backend_({std::round(kDesignSize.width * options_.pixelScale),
                std::round(options_.height * options_.pixelScale)},
               options_.renders, options_.copiesFrames, options_.onScreen) {
  // server() dereferences this pointer unchecked, so it must be set before the game asks for a
  // connection.
  if (!options_.server) options_.server = makeMemoryServer();
  if (!options_.usesTcp) options_.config.server = {.host = "memory"};
  // The temporary stream closes with this statement, so the id is on disk before reopen() makes
  // the game.
  if (!options_.deviceId.empty()) std::ofstream(folder / "device-id") << options_.deviceId;
  reopen();
}

void Driver::reopen() {
  // Destroys the old game first; assignment alone would build the new one while the old still used
  // the folder.
  game_.reset();
  game_ = std::make_unique<Game>(Host{
      .backend = backend_,
      .clock = clock,
      .log = log,
      .config = options_.config,
      .platform = options_.platform,
      .language = options_.language,
      .assetsFolder = options_.assetsFolder.empty() ? shippedAssetsFolder() : options_.assetsFolder,
      .dataFolder = folder.path(),
      .seed = options_.seed,
      .channelSdk = options_.channelSdk,
      .makeConnection =
          [this] { return options_.usesTcp ? makeTcpConnection() : server().makeConnection(); },
      .secrets = secrets,
      .bridge = options_.bridge,
  });
  game_->bus.setReversed(options_.reversesHandlers);
}

void Driver::logIn(const std::function<void(PlayerData&)>& prepare) {
  beginLogIn(prepare);
  finishLogin();
}

void Driver::beginLogIn(const std::function<void(PlayerData&)>& prepare) {
  game_->init();
  if (prepare) {
    // This save is gone before Vesk_Main() runs, and `prepare` is skipped if init() returns false.
    PlayerData save(game_->tables, clock, log);
    if (save.init(saveFile())) prepare(save);
  }
  engine().frames().load({"vesk/pic/launcher.plist"});
  game_->Vesk_Main();
  waitForKey("login");
}

void Driver::finishLogin() {
  bool isAccepted = false;
  game_->bus.registerHandler<Vesk_Events::LS_C_LOGIN_LS>("driver", [&](const Record& reply) {
    isAccepted = reply.integer("code") == emLoginLS_Success;
    // A request for a name is not a failure: the nickname goes out and the wait continues for a
    // success reply.
    if (reply.integer("code") == emLoginLS_AccountName) {
      client().logic.C_LS_LOGIN_LS(options_.nickname);
    }
  });
  const bool isDone = awaitNetwork([&] { return isAccepted; });
  // Must precede the throw, since the handler refers to locals of this call.
  game_->bus.unregisterByKey("driver");
  if (!isDone) throw std::runtime_error("the login did not succeed");
}

bool Driver::hasEntered() {
  return !game_->playerData.dbPath().empty() && !findKey("login");
}

std::filesystem::path Driver::saveFile() {
  return folder / (std::to_string(server().idOf(options_.deviceId)) + ".db");
}

Client& Driver::client() {
  return game_->online->client;
}

bool Driver::awaitNetwork(const std::function<bool()>& condition) {
  using namespace std::chrono_literals;
  // Real time, because the game's clock doesn't move here and could never reach a deadline.
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (options_.usesTcp) std::this_thread::sleep_for(1ms);
    if (game_->online) client().sdk.poll();
  }
  return true;
}

void Driver::step(double seconds) {
  clock.advance(seconds);
  game_->tick(seconds);
}

}  // namespace vesk::test
