/*
 * Gathers the shots that the feature files register before main starts, then takes the wanted ones
 * in each chosen language and height. Each picture gets a Stage of its own, so one staging does
 * not build on another. A picture fails if its staging throws or leaves errors in the log, and one
 * failure makes the exit code 1 without stopping the rest.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "gallery.h"

namespace vesk::gallery {
namespace {

struct Options {
  std::vector<std::string> names;
  std::vector<std::string> languages{"en", "zh"};
  std::vector<int> heights{960};
  float scale = 1;
  std::filesystem::path folder = "build/gallery";
  bool lists = false;
  bool isDryRun = false;
};

std::map<std::string, Shot>& allShots() {
  // A local static is built on first use, so registration works whatever the order in which the
  // constants of the other files are initialized.
  static std::map<std::string, Shot> shots;
  return shots;
}

bool isWanted(const Shot& shot, const Options& options) {
  // Matches by prefix: "city.mining" also takes city.mining_full and city.mining_farmers.
  return options.names.empty() || std::ranges::any_of(options.names, [&](auto& name) {
           return shot.name.starts_with(name);
         });
}

bool take(const Shot& shot, const Options& options, const std::string& language, int height) {
  const auto file = options.folder / fmt::format("{}-{}-{}.png", shot.name, language, height);
  std::vector<std::string> errors;
  try {
    Stage stage({.language = language == "zh" ? Language::Chinese : Language::English,
                 .height = static_cast<float>(height),
                 .renders = !options.isDryRun,
                 .pixelScale = options.scale,
                 .config = {.isDebug = shot.isDebug}});
    shot.arrange(stage);
    if (!options.isDryRun) stage.screenshot(file);
    // Errors still in the log fail the picture, so a shot that provokes them on purpose has to
    // take them itself before it returns.
    errors = stage.log.takeErrors();
  } catch (const std::exception& error) {
    errors.emplace_back(error.what());
  }
  fmt::print("{}\n", options.isDryRun ? shot.name : file.string());
  for (const std::string& error : errors) fmt::print("  error: {}\n", error);
  return errors.empty();
}

bool run(const Options& options) {
  if (!options.lists && !options.isDryRun) std::filesystem::create_directories(options.folder);
  int taken = 0, failed = 0;
  for (const auto& [name, shot] : allShots()) {
    if (!isWanted(shot, options)) continue;
    // Counts shots, while failed counts pictures: one shot in two languages at one height can add
    // 2 to failed.
    ++taken;
    if (options.lists) {
      fmt::print("{}\n", name);
      continue;
    }
    for (const std::string& language : options.languages) {
      for (const int height : options.heights) failed += !take(shot, options, language, height);
    }
  }
  if (taken == 0) fmt::print("no such shot; --list names them\n");
  return taken > 0 && failed == 0;
}

}  // namespace

Shots::Shots(std::initializer_list<Shot> shots) {
  // emplace keeps the first shot of a name and drops a later one silently, so names must be
  // unique.
  for (const Shot& shot : shots) allShots().emplace(shot.name, shot);
}

}  // namespace vesk::gallery

namespace vesk::gallery {
namespace {

int parseAndRun(int argc, char** argv) {
  Options options;
  CLI::App app("Renders the game's screens to PNG files");
  app.add_option("names", options.names, "Shots, by the start of their names; by default all");
  // With the delimiter and no extra arguments the list is a single word: in "--lang en,zh city"
  // the last word is a shot name.
  app.add_option("--lang", options.languages, "en, zh or both")
      ->delimiter(',')
      ->allow_extra_args(false)
      ->check(CLI::IsMember({"en", "zh"}));
  app.add_option("--height", options.heights, "Screen heights, such as 853,960,1138")
      ->delimiter(',')
      ->allow_extra_args(false)
      ->check(CLI::Range(853, 2000));
  app.add_option("--scale", options.scale, "Pixels to a design unit")->check(CLI::Range(0.25, 4.0));
  app.add_option("--out", options.folder, "The folder; by default build/gallery");
  app.add_flag("--list", options.lists, "Only name the shots");
  app.add_flag("--dry-run", options.isDryRun, "Stage the shots without rendering them");
  // The macro itself returns from this function on a bad option or --help, so run is not reached
  // then.
  CLI11_PARSE(app, argc, argv);
  return run(options) ? 0 : 1;
}

}  // namespace
}  // namespace vesk::gallery

int main(int argc, char** argv) {
  try {
    return vesk::gallery::parseAndRun(argc, argv);
  } catch (const std::exception& error) {
    fmt::print(stderr, "gallery: {}\n", error.what());
    return 1;
  }
}
