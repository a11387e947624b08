#pragma once

#include "platform/protected_storage.h"
#include "support/hands.h"
#include "support/memory_server.h"
#include "support/temp_folder.h"
#include "support/test_log.h"
#include "vesk/vesk/game.h"

namespace vesk {
struct Client;
}

namespace vesk::test {

struct DriverOptions {
  Language language = Language::English;
  float height = 960;
  bool renders = false;       // for screenshots and pixels
  bool copiesFrames = false;  // see sdl::WindowOptions
  bool onScreen = false;      // see TestBackend
  float pixelScale = 1;
  std::uint64_t seed = 1;
  Platform platform = Platform::Linux;
  Config config;
  std::filesystem::path assetsFolder;  // instead of the shipped one

  // By default the game talks to a MemoryServer, its own or this one, whose replies come with the
  // next frame. With `usesTcp` it connects as the program does: see `awaitNetwork`.
  std::shared_ptr<MemoryServer> server;
  bool usesTcp = false;
  std::string deviceId = "the-test-device";  // empty: the game makes one up
  std::string nickname = "Tester";
  ChannelSdk* channelSdk = nullptr;
  std::shared_ptr<NativeBridge> bridge;
  bool reversesHandlers = false;  // the bus calls the handlers of each event the other way round
};

// A whole game on a virtual clock, in a data folder of its own. A logged error fails the test.
class Driver : public Hands {
 public:
  explicit Driver(DriverOptions options = {});

  Engine& engine() override { return game_->engine; }
  Game& game() { return *game_; }
  const DriverOptions& options() const { return options_; }
  const ListeningSpeaker& sounds() const { return backend_.speaker; }

  // Runs the entry, as the program does; the launcher is then on screen.
  void start() { game_->start(); }
  // Closes the game as it stands and makes a new one, not yet started, on the same folder.
  void reopen();
  void close() { game_.reset(); }

  // The start-up and the login, without the launcher; the crawl or the hub is then on screen.
  // `prepare` first gets the player's save, which is new unless an earlier login made it.
  void logIn(const std::function<void(PlayerData&)>& prepare = {});
  // Only up to the login's first request.
  void beginLogIn(const std::function<void(PlayerData&)>& prepare = {});
  bool hasEntered();
  std::filesystem::path saveFile();

  MemoryServer& server() { return *options_.server; }
  Client& client();
  // Takes the servers' replies while the virtual clock stands still. False after ten real seconds.
  [[nodiscard]] bool awaitNetwork(const std::function<bool()>& condition);

  TempFolder folder;
  TestLog log;
  ManualClock clock;  // goes with the frames; advance it yourself for time with the game closed
  const std::shared_ptr<MemoryProtectedStorage> secrets =
      std::make_shared<MemoryProtectedStorage>();

 protected:
  // Waits for a login that has begun, and gives the nickname when it is asked for.
  void finishLogin();

 private:
  void step(double seconds) override;

  DriverOptions options_;
  TestBackend backend_;
  std::unique_ptr<Game> game_;
};

}  // namespace vesk::test
