#include <cstdint>
#include <cstdlib>

#include "fuzz/targets.h"

// libFuzzer's entry. `tools/fuzz/run` names the target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto target = vesk::test::fuzzTargets().at(std::getenv("VESK_FUZZ_TARGET"));
  target({reinterpret_cast<const char*>(data), size});
  return 0;
}
