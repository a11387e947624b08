#pragma once

#include <map>
#include <string>
#include <string_view>

// The readers of what comes from outside, each given any bytes; see docs/faults.md. A target throws
// or crashes when it has found a fault.
namespace vesk::test {

using FuzzTarget = void (*)(std::string_view input);

// By the name of their folder in `cases`.
const std::map<std::string, FuzzTarget>& fuzzTargets();

}  // namespace vesk::test
