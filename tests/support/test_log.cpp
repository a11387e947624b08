/*
 * Keeps each logged line through a callback given to the base class, and reports the errors nobody
 * took when the log is destroyed.
 */
#include "support/test_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace vesk::test {

// The callback uses members that are built after the base, so nothing may be logged while the base
// is still under construction.
TestLog::TestLog()
    : Log([this, echo = std::getenv("VESK_TEST_LOG") != nullptr](Level level,
                                                                 const std::string& line) {
        if (echo) Log().write(level, line);
        lines_.push_back(line);
        if (level == Level::Error) errors_.push_back(line);
      }) {}

TestLog::~TestLog() {
  for (const std::string& line : errors_) ADD_FAILURE() << "logged error: " << line;
}

bool TestLog::has(std::string_view text) const {
  return std::ranges::any_of(
      lines_, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::vector<std::string> TestLog::takeErrors() {
  return std::exchange(errors_, {});
}

}  // namespace vesk::test
