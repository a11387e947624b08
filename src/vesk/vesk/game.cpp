/*
 * Builds the game's modules from what the host provides, then hands control to the update step and
 * the engine's ticks.
 */
#include "vesk/vesk/game.h"

#include <stdexcept>

#include "launcherScene/launcher_scene.h"
#include "vesk/city/city_controller.h"
#include "vesk/roam/roam_controller.h"
#include "vesk/vesk/online.h"

namespace vesk {

Size designSizeFor(Size pixels) {
  const float width = kDesignSize.width;
  // A display of 1080 x 1920 gives 640 x 1138, rounded. A square one would give 640 x 640, so the
  // minimum of 640 x 853 applies.
  return {width, std::max(width * pixels.height / pixels.width, width * 4 / 3)};
}

// Members are built in the order of their declaration, so `host` comes first and the later ones
// may read it.
Game::Game(Host givenHost)
    : host(std::move(givenHost)),
      sys{.isDebug = host.config.isDebug,
          .targetPlatform = host.platform,
          .currentLanguageType = host.language,
          .size = designSizeFor(host.backend.display.pixelSize())},
      log([this](Log::Level level, const std::string& line) {
        sys.keepLine(line);
        host.log.write(level, line);
      }),
      random(host.seed),
      paths(host.assetsFolder),
      engine(host.backend, sys.size, paths, log) {
  paths.append("src");
  paths.append("res");
  const auto font = paths.find("res/txzhjW1.ttf");
  if (!font || !engine.font().open(*font)) {
    throw std::runtime_error("can't read the game's files in " + host.assetsFolder.string());
  }
  if (host.channelSdk && !isDesktop(host.platform)) {
    // Created in the body, when the `sys`, `bus` and `log` it keeps references to exist.
    channel = std::make_unique<Channel>(*host.channelSdk, host.config.channel, sys, bus, log);
    analyticsSDK = channel->analyticsSDK();
  }
}

Game::~Game() {
  engine.root().removeAllChildren();  // while the modules that its exit notices call are there
}

void Game::start() {
  log.print("main platform is {}", static_cast<int>(sys.targetPlatform));
  if (sys.isDebug) engine.showFrameRate();
  StartUpdate({engine, sys, paths, host.clock, log, host.dataFolder, [this] { Vesk_Main(); }});
}

void Game::tick(double seconds) {
  // `online` is null until `init`, so the ticks of the update and the loading screen skip the
  // poll.
  if (online && online->client.sdk.poll()) engine.hurry();
  engine.tick(seconds);
}

}  // namespace vesk
