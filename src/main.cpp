/*
 * Reads the options, sets up the window, font, sound and clock, and runs the game until its main
 * loop ends. Exceptions from any of these steps end up in main, which logs them, shows them to the
 * player and returns 1.
 */
#include <optional>
#include <random>
#include <stdexcept>

#include "base/files.h"
#include "engine/sdl/sdl.h"
#include "platform/folder_lock.h"
#include "vesk/vesk/game.h"
#include "vesk/vesk/options.h"

namespace vesk {
namespace {

void play(const Options& options, const Log& log) {
  // Declared first and so released last, after the game that uses the folder is gone. It is
  // optional because it is made inside the try block but must outlive it.
  std::optional<FolderLock> lock;
  try {
    lock.emplace(options.dataFolder);
  } catch (const FolderLock::Refused& refused) {
    throw std::runtime_error(describe(refused, options.language));
  }
  // The game is given references to these objects, so they are declared before it and destroyed
  // after it.
  const auto window =
      sdl::openWindow({.title = "Vesk", .shape = kDesignSize, .size = options.window});
  const auto typeface = sdl::makeTypeface();
  const auto speaker = sdl::openSpeaker();
  const SystemClock clock;

  Game game({
      .backend = {*window, *typeface, *speaker},
      .clock = clock,
      .log = log,
      .config = options.config,
      .language = options.language,
      .assetsFolder = shippedAssetsFolder(),
      .dataFolder = options.dataFolder,
      .seed = std::random_device()(),
  });
  game.start();
  sdl::runMainLoop(game.engine, [&](double seconds) { game.tick(seconds); });
}

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
  const vesk::Log log;
  // Used for errors raised before the options are known.
  vesk::Language language = vesk::Language::English;
  try {
    const auto options = vesk::parseOptions(argc, argv);
    // A number instead of options means that the program should end at once with that exit code.
    if (const int* exitCode = std::get_if<int>(&options)) return *exitCode;
    language = std::get<vesk::Options>(options).language;
    vesk::play(std::get<vesk::Options>(options), log);
    return 0;
  } catch (const std::exception& error) {
    log.error("vesk: {}", error.what());
    vesk::sdl::showFatalError(vesk::fatalError(error.what(), language));
    return 1;
  }
}
