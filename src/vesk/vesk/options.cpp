/*
 * Turns the command line and the environment into Options, and words the messages for a start that
 * fails. parseOptions() fills in defaults first and lets CLI11 overwrite them; the parsers for the
 * window and the server throw a ValidationError, which ends as a printed complaint and an exit
 * code. describe() and fatalError() load the words themselves, so they work without a Game.
 */
#include "vesk/vesk/options.h"

#include <CLI/CLI.hpp>

#include "base/files.h"
#include "base/search_paths.h"
#include "base/text.h"
#include "vesk/edit/tables.h"

namespace vesk {
namespace {

// An unset variable and an empty one look the same to the callers.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and so is an empty one. With
// HOME=/home/me the fallback is /home/me/.local/share/vesk.
std::filesystem::path defaultDataFolder() {
  const std::filesystem::path home = environment("XDG_DATA_HOME");
  if (home.is_absolute()) return home / "vesk";
  return std::filesystem::path(environment("HOME")) / ".local/share/vesk";
}

// The first variable that isn't empty wins, in the order POSIX gives them. The whole locale is
// returned, such as zh_CN.UTF-8; parseOptions() looks at its start alone.
std::string localeLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (std::string locale = environment(name); !locale.empty()) return locale;
  }
  return "en";
}

Size parseWindow(const std::string& text) {
  // Split at the first x alone: a split of all would drop an x at the end.
  const std::size_t x = text.find('x');
  const auto width = parseDecimal(std::string_view(text).substr(0, x), 100, 8192);
  // Without an x the height must not be parsed: npos + 1 wraps to 0, and "640" would pass as
  // 640x640.
  const auto height =
      x == std::string::npos ? std::nullopt : parseDecimal(text.substr(x + 1), 100, 8192);
  if (!width || !height) {
    throw CLI::ValidationError("--window",
                               "expected WxH, each side from 100 to 8192, such as 640x960");
  }
  return {static_cast<int>(*width), static_cast<int>(*height)};
}

// An IPv6 address is written in brackets, as in a URL: [::1]:9002:9004.
void parseServer(const std::string& text, ServerAddress& server) {
  // Used below as a number too, 0 or 1, to step over the brackets. In [::1]:9002:9004 the host
  // ends at 4, so it is the 3 characters from 1, "::1", and the ports are ":9002:9004" from 5 on.
  // A bare ::1 ends at its first colon and is refused for its empty host.
  const bool isBracketed = text.starts_with('[');
  const std::size_t hostEnd = isBracketed ? text.find(']') : text.find(':');
  const std::string host = text.substr(isBracketed, hostEnd - isBracketed);
  const std::string ports = hostEnd < text.size() ? text.substr(hostEnd + isBracketed) : "";
  const std::vector<std::string> parts = CLI::detail::split(ports, ':');
  // The leading colon gives an empty first part, hence three. The split drops an empty part at the
  // end, so a trailing colon has to be looked for separately.
  const bool hasPorts = parts.size() == 3 && parts[0].empty() && !ports.ends_with(':');
  if (host.empty() || (isBracketed && hostEnd == std::string::npos) ||
      (!ports.empty() && !hasPorts)) {
    throw CLI::ValidationError(
        "--server",
        "expected HOST or HOST:ACCOUNT_PORT:LOGIC_PORT, with an IPv6 address in "
        "brackets, such as [::1]:9002:9004");
  }
  if (hasPorts) {
    // Port 0 is none that a game could connect to.
    const auto accountPort = parseDecimal(parts[1], 1, 65535);
    const auto logicPort = parseDecimal(parts[2], 1, 65535);
    if (!accountPort || !logicPort) {
      throw CLI::ValidationError("--server",
                                 fmt::format("a port is a whole number from 1 to 65535, not \"{}\"",
                                             accountPort ? parts[2] : parts[1]));
    }
    // Nothing is written until both ports have passed, and the range check makes the casts
    // lossless. With a host alone the ports stay as they were configured.
    server.accountPort = static_cast<std::uint16_t>(*accountPort);
    server.logicPort = static_cast<std::uint16_t>(*logicPort);
  }
  server.host = host;
}

}  // namespace

std::variant<Options, int> parseOptions(int argc, const char* const* argv) {
  Options options;
  std::string dataFolder = defaultDataFolder();
  std::string language = localeLanguage();
  CLI::App app("Vesk, a space strategy game");
  // A CLI11 check returns its complaint, and an empty string means that the value passes.
  app.add_option("--data-dir", dataFolder, "Where the saves are kept")
      ->type_name("DIR")
      ->check([](const std::string& folder) { return folder.empty() ? "expected a folder" : ""; });
  // The check applies to a value given on the command line, not to the default, so a locale such
  // as de_DE.UTF-8 gets through and becomes English below.
  app.add_option("--lang", language, "The language; by default the locale's")
      ->check(CLI::IsMember({"en", "zh"}));
  app.add_option_function<std::string>(
         "--window", [&](const std::string& text) { options.window = parseWindow(text); },
         "The window's size; by default as large as fits")
      ->type_name("WxH");
  app.add_option_function<std::string>(
         "--server", [&](const std::string& text) { parseServer(text, options.config.server); },
         "A shared vesk-server instead of the game's own; an IPv6 address in brackets, such "
         "as [::1]:9002:9004")
      ->type_name("HOST[:ACCOUNT_PORT:LOGIC_PORT]");
  // On help or an error this macro prints and returns the exit code, which becomes the variant's
  // int.
  CLI11_PARSE(app, argc, argv);
  // Also settles a relative default, which is what remains when HOME is unset.
  options.dataFolder = std::filesystem::absolute(dataFolder);
  options.language = language.starts_with("zh") ? Language::Chinese : Language::English;
  return options;
}

namespace {

// Null where the game's files can't be read.
std::optional<Words> wordsOf(Language language) {
  SearchPaths paths(shippedAssetsFolder());
  paths.append("src");
  try {
    return loadWords(paths, language == Language::Chinese ? Edition::Chinese : Edition::English);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// Without words the exception's own text has to do. A folder in use gets one sentence; otherwise a
// second line gives the system's reason, or names the link and its target when a link leads
// nowhere.
std::string describe(const FolderLock::Refused& refused, Language language) {
  const std::optional<Words> words = wordsOf(language);
  if (!words) return refused.what();
  const std::string folder = refused.folder.string();
  if (refused.isTaken) return fillIn(words->FolderTaken, folder);
  const std::string why =
      refused.link.empty()
          ? refused.reason
          : fillIn(words->FolderLinkToNothing, refused.link.string(), refused.target.string());
  return fillIn(words->FolderUnusable, folder) + "\n" + why;
}

sdl::FatalError fatalError(const std::string& message, Language language) {
  const std::optional<Words> words = wordsOf(language);
  return {.title = "Vesk",
          .message = message,
          .button = words ? words->Confirm : "OK",
          .font = shippedAssetsFolder() / "res/txzhjW1.ttf"};
}

}  // namespace vesk
