#include "interruption.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "support/temp_folder.h"

namespace vesk::bench {
namespace {

std::mutex childMutex;
pid_t runningChild = 0;

sigset_t stoppingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

void cleanUpWhenInterrupted() {
  // Blocked in every thread, and taken by one that may do what a handler may not.
  const sigset_t signals = stoppingSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([signals] {
    int signal = 0;
    sigwait(&signals, &signal);
    const std::scoped_lock lock(childMutex);
    if (runningChild > 0 && kill(runningChild, SIGKILL) == 0) waitpid(runningChild, nullptr, 0);
    test::TempFolder::removeAll();
    fmt::print(stderr, "vesk-bench: interrupted\n");
    _exit(128 + signal);
  }).detach();
}

std::unique_lock<std::mutex> lockChildren() {
  return std::unique_lock(childMutex);
}

void noteChild(pid_t child) {
  runningChild = child;
}

}  // namespace vesk::bench
