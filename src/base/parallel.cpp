/*
 * Shares the indexes out through one atomic counter, from which the caller and its helper threads
 * each take the next free one, so a slow item holds up only its own thread.
 */
#include "base/parallel.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace vesk {

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next = 0;
  const auto drain = [&] {
    for (std::size_t index = 0; (index = next++) < count;) work(index);
  };
  // hardware_concurrency() may give 0; then no helper starts and the caller does all the work.
  const std::size_t threads = std::min<std::size_t>(count, std::thread::hardware_concurrency());
  // Declared after `next` and `drain`: if drain() throws here, the futures wait in their
  // destructors while both still exist.
  std::vector<std::future<void>> others;
  while (others.size() + 1 < threads) others.push_back(std::async(std::launch::async, drain));
  drain();
  // get() also rethrows what `work` threw in a helper.
  for (auto& other : others) other.get();
}

}  // namespace vesk
