#pragma once

#include <filesystem>
#include <functional>

#include "platform/asset_updater.h"

namespace vesk {

class Engine;
class Log;
class SearchPaths;
class WallClock;
struct Sys;

// Also holds the game's loading picture.
inline constexpr const char* kLauncherSheet = "vesk/pic/launcher.plist";

struct LauncherSetup {
  Engine& engine;
  const Sys& sys;
  SearchPaths& paths;
  const WallClock& clock;
  const Log& log;
  std::filesystem::path dataFolder;
  // Called once, when the files are up to date and come first in the search order.
  std::function<void()> startGame;
  std::function<decltype(makeAssetUpdater)> makeUpdater = makeAssetUpdater;
};

// Makes the launcher the running scene. It tries to update the game until that succeeds.
void StartUpdate(LauncherSetup setup);

}  // namespace vesk
