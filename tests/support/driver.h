#pragma once

#include "support/hands.h"
#include "support/temp_folder.h"
#include "support/test_log.h"
#include "vesk/vesk/game.h"

namespace vesk::test {

struct DriverOptions {
  Language language = Language::English;
  float height = 960;
  bool renders = false;  // for screenshots and pixels
  float pixelScale = 1;
  std::uint64_t seed = 1;
  Platform platform = Platform::Linux;
  Config config;
  std::filesystem::path assetsFolder;  // instead of the shipped one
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

  TempFolder folder;
  TestLog log;
  ManualClock clock;  // goes with the frames; advance it yourself for time with the game closed

 private:
  void step(double seconds) override;

  DriverOptions options_;
  TestBackend backend_;
  std::unique_ptr<Game> game_;
};

}  // namespace vesk::test
