/*
 * Starts a program with a changed environment and its output in a file, and kills and reaps it
 * when its handle goes, if not before. The X server is such a child: it gets the write end of a
 * pipe as descriptor 3, and the constructor waits at the other end for the display number, so
 * `name` can be used as soon as the object exists.
 */
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vesk::test {

namespace fs = std::filesystem;

// A program of the test's own. Its output goes to a file; it is killed if it outlives its handle.
class Child {
 public:
  // `settings` are NAME=value pairs that replace the test's own; a bare NAME drops it.
  Child(std::vector<std::string> words, const std::vector<std::string>& settings,
        const fs::path& output, std::optional<int> passed = {}) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
      const std::string_view line = *entry;
      // A bare NAME has no equals sign, so all of it is compared: `DISPLAY` matches `DISPLAY=:0`,
      // and the loop below does not add it back.
      const bool isReplaced = std::ranges::any_of(settings, [&](const std::string& setting) {
        return line.substr(0, line.find('=')) == setting.substr(0, setting.find('='));
      });
      if (!isReplaced) environment.emplace_back(line);
    }
    for (const std::string& setting : settings) {
      if (setting.find('=') != std::string::npos) environment.push_back(setting);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Appending lets two children share one output file without overwriting each other's lines.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (passed) posix_spawn_file_actions_adddup2(&actions, *passed, 3);
    // Both pointer arrays are temporaries that last until the call returns. An error comes back as
    // the result, not in errno.
    const int result = posix_spawnp(&pid_, words[0].c_str(), &actions, nullptr,
                                    pointersTo(words).data(), pointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) throw std::runtime_error("can't start " + words[0]);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { kill(); }

  bool isRunning() {
    // The system may give a reaped child's id to another process, so it is forgotten at once and
    // `kill` then signals nothing.
    if (pid_ != 0 && waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = 0;
    return pid_ != 0;
  }
  // How it ended, as waitpid tells.
  int kill() {
    if (pid_ == 0) return status_;
    ::kill(pid_, SIGKILL);
    waitpid(std::exchange(pid_, 0), &status_, 0);
    return status_;
  }

 private:
  // The extra last element stays null, which ends the list. The others point into `words`, which
  // must outlive them.
  static std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers(words.size() + 1);
    std::ranges::transform(words, pointers.begin(), [](std::string& word) { return word.data(); });
    return pointers;
  }

  pid_t pid_ = 0;
  int status_ = 0;
};

// An X server of the test's own, of the given size.
class XServer {
 public:
  XServer(const fs::path& output, int width, int height) {
    int number[2];
    if (pipe(number) != 0) throw std::runtime_error("no pipe");
    server_.emplace(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24",
                                 "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{}, output, number[1]);
    // While this copy is open, the read below would wait forever if Xvfb died without writing.
    close(number[1]);
    char text[16] = {};
    const ssize_t size = read(number[0], text, sizeof text - 1);
    close(number[0]);
    if (size <= 0) throw std::runtime_error("Xvfb did not start: see " + output.string());
    name = ":" + std::to_string(std::stoi(text));
  }

  std::string name;

 private:
  std::optional<Child> server_;
};

}  // namespace vesk::test
