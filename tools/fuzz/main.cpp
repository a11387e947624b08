/*
 * Feeds libFuzzer's inputs to the one target that an environment variable selects. The lookup runs
 * once at start and ends the process when it fails, so `target` is set before the first input.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.h"

namespace {

vesk::test::FuzzTarget target = nullptr;

}  // namespace

// libFuzzer's entries. `tools/fuzz/run` names the target.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("VESK_FUZZ_TARGET");
  const auto& targets = vesk::test::fuzzTargets();
  const auto found = name ? targets.find(name) : targets.end();
  if (found == targets.end()) {
    std::fprintf(stderr, "VESK_FUZZ_TARGET names no target; tools/fuzz/run sets it\n");
    std::exit(2);
  }
  target = found->second;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The bytes are passed with their length and need not end in a zero.
  target({reinterpret_cast<const char*>(data), size});
  return 0;
}
