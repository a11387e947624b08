#pragma once

#include <cstddef>
#include <functional>

namespace vesk {

// Calls `work` with 0 to `count` - 1 on the machine's cores, and waits for all of them.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace vesk
