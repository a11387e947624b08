/*
 * Prepares one late save, moves its player up the arena, and then measures the bare window and the
 * game in child processes, in turns. Each child prints its figures into a temporary file, which is
 * read once the child has ended and noted under the program's name. The save is complete and its
 * driver closed before the arena is changed and the folder copied. A child that fails ends the
 * whole measurement with an exception.
 */
#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "figures.h"
#include "interruption.h"
#include "server/world.h"
#include "support/driver.h"
#include "support/prepared_saves.h"

namespace vesk::bench {
namespace {

constexpr int kRounds = 5;

// Starts a program that lies beside this one and notes the lines "name value" that it prints.
void run(Figures& figures, const std::string& name, std::vector<std::string> arguments = {}) {
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  // A full path, because posix_spawn does not search PATH; taken from the running program, it
  // holds in any working directory.
  arguments.insert(arguments.begin(), self.parent_path() / ("vesk-bench-" + name));
  std::vector<char*> argv;
  // The pointers lead into the strings of arguments, which must stay unchanged until the child is
  // spawned.
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const test::TempFolder folder;
  const auto output = folder / "figures";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT,
                                   0600);
  // The child takes SIGINT and SIGTERM as usual, which this process leaves to a thread of its own.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Without this flag the empty mask would be ignored and the child would inherit the blocked
  // signals.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  const std::chrono::duration<double, std::milli> started =
      std::chrono::steady_clock::now().time_since_epoch();
  pid_t child = 0;
  std::unique_lock cleanUp = holdCleanUp();
  int status = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // Released before the wait, or an interruption could not end the child until it had finished by
  // itself.
  cleanUp.unlock();
  if (status == 0) waitpid(child, &status, 0);
  // Covers an error number from posix_spawn as well as a child that returned non-zero or was
  // killed.
  if (status != 0) throw std::runtime_error(arguments[0].append(" failed"));

  std::ifstream lines(output);
  std::string figure;
  for (double value = 0; lines >> figure >> value;) {
    // If the spawn began at 5000 ms and the child reports a start of 5120, 120 is noted.
    figures.note(fmt::format("{}.{}", name, figure),
                 figure == "start" ? value - started.count() : value);
  }
}

// A veteran has beaten their way up among the robots, whose squads are full from about rank 70.
void climbTheArena(const std::filesystem::path& serverFile) {
  constexpr std::int64_t kRank = 40;
  server::World world(serverFile, {});
  server::Ladder& ladder = world.ladder();
  std::optional<server::Entrant> player;
  for (std::int64_t rank = 1; !player; ++rank) {
    const auto entrant = ladder.at(rank);
    if (!entrant) throw std::runtime_error("the veteran is not in the arena");
    if (!entrant->isRobot()) player = entrant;
  }
  ladder.recordFight(player->id, ladder.at(kRank)->id, true);
}

}  // namespace

void measureProcesses(Figures& figures) {
  // The 0 keeps a driver already set in the environment; the children inherit either.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  test::Driver veteran({.usesTcp = true});
  veteran.logIn([](PlayerData& save) { test::prepareSave(save, test::Progress::Late); });
  veteran.close();
  climbTheArena(veteran.folder / server::World::kFileName);

  // Each run plays a copy of its own, so a fight in one tour does not change where the next
  // begins.
  const auto play = [&](const char* plan) {
    const test::TempFolder copy;
    std::filesystem::copy(veteran.folder.path(), copy.path());
    run(figures, "game", {copy.path(), plan});
  };
  for (int round = 0; round < kRounds; ++round) {
    run(figures, "bare");
    play("tour");
    play("rest");
  }
  play("minimised");
}

}  // namespace vesk::bench
