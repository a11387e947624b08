/*
 * Runs the server binary as a child process and learns its ports from the line it prints. The
 * ports in address are 0 for the first start; the numbers read back replace them, and later starts
 * pass those. Stopping reaps the child and clears pid_, which tells the destructor whether one is
 * still running. The data folder lives as long as the object, so a restart finds what the last run
 * left.
 */
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "base/files.h"
#include "support/driver.h"

namespace vesk::test {

// The real vesk-server, with these options besides its folder and ports.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> options = {}) : options_(std::move(options)) {
    start();
  }
  ~ServerProcess() {
    if (pid_) stop(SIGKILL);
  }

  // On free ports at first, and then on the same ones.
  void start() {
    std::vector<std::string> words{shippedAssetsFolder().parent_path() / "bin/vesk-server",
                                   "--data-dir=" + folder_.path().string(),
                                   "--account-port=" + std::to_string(address.accountPort),
                                   "--logic-port=" + std::to_string(address.logicPort)};
    words.insert(words.end(), options_.begin(), options_.end());
    std::vector<char*> arguments;
    // These pointers lead into words, which must not change until the spawn is done.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    ASSERT_EQ(posix_spawn(&pid_, arguments[0], &actions, nullptr, arguments.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The child holds its own copy of the write end. With this one closed, a child that exits
    // without printing ends the read below instead of leaving it blocked.
    close(output[1]);
    std::FILE* lines = fdopen(output[0], "r");
    EXPECT_EQ(std::fscanf(lines, "Listening on 127.0.0.1:%hu:%hu", &address.accountPort,
                          &address.logicPort),
              2);
    std::fclose(lines);
  }

  int stop(int signal) {
    kill(pid_, signal);
    int status = 0;
    // The status is the raw one of waitpid, to be read with WIFSIGNALED, WEXITSTATUS and the like.
    waitpid(std::exchange(pid_, 0), &status, 0);
    return status;
  }

  // Its resident memory, in KiB.
  double residentKibibytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    // Stops after the label, so that the number comes next; without such a line the result is 0.
    for (std::string word; status >> word && word != "VmRSS:";) {
    }
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes;
  }
  // Its open files, connections among them.
  std::ptrdiff_t openFiles() const {
    const std::filesystem::directory_iterator files("/proc/" + std::to_string(pid_) + "/fd");
    return std::distance(begin(files), end(files));
  }

  const std::filesystem::path& folder() const { return folder_.path(); }

  ServerAddress address{"127.0.0.1", 0, 0};

 private:
  std::vector<std::string> options_;
  TempFolder folder_;
  pid_t pid_ = 0;
};

}  // namespace vesk::test
