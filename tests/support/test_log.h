#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"

namespace vesk::test {

// Keeps every line, and fails the test on an error that the test did not take.
class TestLog : public Log {
 public:
  TestLog();
  TestLog(const TestLog&) = delete;
  TestLog& operator=(const TestLog&) = delete;
  ~TestLog();

  // Whether any line, error or not, holds the text.
  bool has(std::string_view text) const;
  // The errors so far, which then no longer fail the test.
  std::vector<std::string> takeErrors();
  bool hasErrors() const { return !errors_.empty(); }

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> errors_;
};

}  // namespace vesk::test
