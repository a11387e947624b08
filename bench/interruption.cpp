#include "interruption.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/temp_folder.h"

namespace vesk::bench {
namespace {

std::atomic<bool> isInterrupted = false;
std::mutex starting;  // the clean-up takes it for good

// The game, the bare window or a server, whichever is running: /proc knows them all.
void endChildren() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    std::ifstream file(entry.path() / "stat");
    std::string stat;
    std::getline(file, stat);
    // "pid (name) state parent …", where the name may hold anything
    std::istringstream after(stat.substr(std::min(stat.rfind(')') + 1, stat.size())));
    char state = 0;
    pid_t parent = 0;
    if (after >> state >> parent && parent == getpid()) {
      const pid_t child = std::stoi(entry.path().filename());
      if (kill(child, SIGKILL) == 0) waitpid(child, nullptr, 0);
    }
  }
}

}  // namespace

void cleanUpWhenInterrupted() {
  // Blocked in every thread, and taken by one that may do what a handler may not.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([signals] {
    int signal = 0;
    sigwait(&signals, &signal);
    starting.lock();
    isInterrupted = true;
    endChildren();
    test::TempFolder::removeAll();
    fmt::print(stderr, "vesk-bench: interrupted\n");
    _exit(128 + signal);
  }).detach();
}

void awaitCleanUpIfInterrupted() {
  while (isInterrupted) std::this_thread::sleep_for(std::chrono::seconds(1));
}

std::unique_lock<std::mutex> holdCleanUp() {
  return std::unique_lock(starting);
}

}  // namespace vesk::bench
