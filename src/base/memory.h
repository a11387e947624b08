#pragma once

#include <cstddef>

namespace vesk {

// The memory that the process holds; 0 where the system does not tell.
std::size_t residentKilobytes();
// Hands the freed parts of the heap back to the system.
void releaseFreedMemory();

}  // namespace vesk
