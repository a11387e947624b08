/*
 * Runs each fuzz target over every file in the folder of its name and fails when one throws.
 */
#include <gtest/gtest.h>

#include "base/files.h"
#include "fuzz/targets.h"

namespace vesk::test {
namespace {

TEST(Fuzz, TheSeedsAndEveryFindingPass) {
  for (const auto& [name, target] : fuzzTargets()) {
    // Throws if the folder is missing, so a new target needs one.
    for (const auto& file : std::filesystem::directory_iterator(VESK_FUZZ_CASES "/" + name)) {
      EXPECT_NO_THROW(target(readFile(file).value())) << file;
    }
  }
}

}  // namespace
}  // namespace vesk::test
