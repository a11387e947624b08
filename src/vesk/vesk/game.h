#pragma once

#include <filesystem>

#include "base/clock.h"
#include "base/log.h"
#include "base/random.h"
#include "base/search_paths.h"
#include "engine/engine.h"
#include "sys/sys.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"

namespace vesk {

// What a game is given by the program that runs it: main.cpp, or a test.
struct Host {
  Backend backend;
  const WallClock& clock;
  const Log& log;
  Config config;
  Platform platform = Platform::Linux;
  Language language = Language::English;
  std::filesystem::path assetsFolder;
  std::filesystem::path dataFolder;
  std::uint64_t seed = 0;
};

// The screen in design units for a display of the given pixels: always 640 wide. One too flat for
// the screens' layouts gets the 3:4 screen, letterboxed.
Size designSizeFor(Size pixels);

// Owns every module, in the order in which they depend on each other.
class Game {
 public:
  explicit Game(Host givenHost);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  // The entry: from here on everything runs from the engine's callbacks.
  void start();
  // The start-up, to which the launcher hands over.
  void Vesk_Main();
  void tick(double seconds);

  const Host host;
  Sys sys;
  const Log log;
  Random random;
  SearchPaths paths;
  Vesk_EventMgr bus;
  Engine engine;
};

}  // namespace vesk
