#pragma once

#include <filesystem>
#include <optional>
#include <variant>

#include "engine/sdl/sdl.h"
#include "platform/config.h"
#include "platform/folder_lock.h"

namespace vesk {

struct Options {
  Config config = Config::built();
  std::filesystem::path dataFolder;
  Language language = Language::English;
  std::optional<Size> window;
};

// The command line's options, or the exit code once the help or a complaint has been printed.
std::variant<Options, int> parseOptions(int argc, const char* const* argv);

// What the player reads when the data folder can't be had, in the language, with the system's
// reason on a line of its own.
std::string describe(const FolderLock::Refused& refused, Language language);

// The box that tells the player why the game can't start, in the language.
sdl::FatalError fatalError(const std::string& message, Language language);

}  // namespace vesk
