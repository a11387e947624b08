#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <utility>

namespace vesk {

// Diagnostic lines. An error is something that should not happen in a sound game on a sound
// machine (a missing frame, a failed write); tests fail on any that they did not expect.
class Log {
 public:
  enum class Level { Info, Error };
  using Sink = std::function<void(Level, const std::string& line)>;

  // Writes to the terminal.
  Log();
  explicit Log(Sink sink) : sink_(std::move(sink)) {}

  template <class... Args>
  void print(fmt::format_string<Args...> format, Args&&... args) const {
    write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
  }
  template <class... Args>
  void error(fmt::format_string<Args...> format, Args&&... args) const {
    write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
  }
  void write(Level level, const std::string& line) const { sink_(level, line); }

 private:
  Sink sink_;
};

}  // namespace vesk
