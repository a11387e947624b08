/*
 * Measures the process's resident memory and returns freed heap memory to the system.
 */
#include "base/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace vesk {

std::size_t residentKilobytes() {
  std::size_t allPages = 0, residentPages = 0;
  std::ifstream("/proc/self/statm") >> allPages >> residentPages;
  // The counts are in pages: 2560 pages of 4096 bytes give 10240.
  return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

void releaseFreedMemory() {
  malloc_trim(0);
}

}  // namespace vesk
