#include <CLI/CLI.hpp>
#include <cstdio>
#include <random>

#include "base/files.h"
#include "engine/sdl/sdl.h"
#include "platform/folder_lock.h"
#include "vesk/vesk/game.h"

namespace vesk {
namespace {

struct Options {
  Config config = Config::built();
  std::string dataFolder;
  std::string language;
  std::optional<Size> window;
};

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path defaultDataFolder() {
  const std::filesystem::path home = environment("XDG_DATA_HOME");
  if (home.is_absolute()) return home / "vesk";
  return std::filesystem::path(environment("HOME")) / ".local/share/vesk";
}

std::string localeLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (std::string locale = environment(name); !locale.empty()) return locale;
  }
  return "en";
}

Size parseWindow(const std::string& text) {
  const std::vector<std::string> sides = CLI::detail::split(text, 'x');
  int width = 0, height = 0;
  if (sides.size() != 2 || !CLI::detail::lexical_cast(sides[0], width) ||
      !CLI::detail::lexical_cast(sides[1], height) || std::min(width, height) < 100 ||
      std::max(width, height) > 8192) {
    throw CLI::ValidationError("--window", "expected WxH, such as 640x960");
  }
  return {width, height};
}

void parseServer(const std::string& text, ServerAddress& server) {
  const std::vector<std::string> parts = CLI::detail::split(text, ':');
  const bool hasPorts = parts.size() == 3 &&
                        CLI::detail::lexical_cast(parts[1], server.accountPort) &&
                        CLI::detail::lexical_cast(parts[2], server.logicPort);
  if (parts[0].empty() || (parts.size() != 1 && !hasPorts)) {
    throw CLI::ValidationError("--server", "expected HOST or HOST:ACCOUNT_PORT:LOGIC_PORT");
  }
  server.host = parts[0];
}

void describe(CLI::App& app, Options& options) {
  options.dataFolder = defaultDataFolder();
  options.language = localeLanguage();
  app.add_option("--data-dir", options.dataFolder, "Where the saves are kept")->type_name("DIR");
  app.add_option("--lang", options.language, "The language; by default the locale's")
      ->check(CLI::IsMember({"en", "zh"}));
  app.add_option_function<std::string>(
         "--window", [&](const std::string& text) { options.window = parseWindow(text); },
         "The window's size; by default as large as fits")
      ->type_name("WxH");
  app.add_option_function<std::string>(
         "--server", [&](const std::string& text) { parseServer(text, options.config.server); },
         "A shared vesk-server instead of the game's own")
      ->type_name("HOST[:ACCOUNT_PORT:LOGIC_PORT]");
}

void play(const Options& options, const Log& log) {
  const std::filesystem::path dataFolder = std::filesystem::absolute(options.dataFolder);
  const FolderLock lock(dataFolder);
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
      .language = options.language.starts_with("zh") ? Language::Chinese : Language::English,
      .assetsFolder = shippedAssetsFolder(),
      .dataFolder = dataFolder,
      .seed = std::random_device()(),
  });
  game.start();
  sdl::runMainLoop(game.engine, [&](double seconds) { game.tick(seconds); });
}

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
  const vesk::Log log;
  try {
    CLI::App app("Vesk, a space strategy game");
    vesk::Options options;
    describe(app, options);
    CLI11_PARSE(app, argc, argv);
    play(options, log);
    return 0;
  } catch (const std::exception& error) {
    log.error("vesk: {}", error.what());
    vesk::sdl::showFatalError("Vesk", error.what());
    return 1;
  }
}
