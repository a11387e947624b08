#pragma once

#include <cstdint>
#include <span>

namespace vesk {

// The voices are mixed at a lower level, so that several loud ones together stay within range;
// this raises the mix again and holds any peak under the ceiling instead of clipping it.
class Limiter {
 public:
  static constexpr float kHeadroom = 0.5f;  // the level at which the voices are mixed

  // Interleaved stereo, in place.
  void process(std::span<std::int16_t> samples);

 private:
  float gain_ = 1;
};

}  // namespace vesk
