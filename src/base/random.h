#pragma once

#include <cstddef>
#include <cstdint>

namespace vesk {

// The source of chance (SplitMix64): one seed gives the same numbers on every machine, which the
// standard distributions do not promise. Not for keys.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  void seed(std::uint64_t seed) { state_ = seed; }

  std::uint64_t next() {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  // Both ends are included; an empty range gives `low`.
  int between(int low, int high) {
    if (high <= low) return low;
    const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(next() % count));
  }
  // From `low` up to, but not including, `high`.
  double real(double low = 0, double high = 1) {
    return low + (high - low) * static_cast<double>(next() >> 11) * 0x1p-53;
  }
  // One element of a list that is not empty.
  template <class List>
  const auto& pick(const List& list) {
    return list[static_cast<std::size_t>(next() % list.size())];
  }

 private:
  std::uint64_t state_;
};

}  // namespace vesk
