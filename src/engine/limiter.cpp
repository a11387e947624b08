#include "engine/limiter.h"

#include <algorithm>
#include <cmath>

namespace vesk {
namespace {

constexpr float kFullScale = 32768;
const float kCeiling = std::pow(10.f, -1.f / 20);  // -1 dBFS
// The gain comes back in about 0.1 s after a peak: quick enough to go unheard, slow enough not to
// follow the waveform.
const float kRelease = 1 - std::exp(-1.f / (0.1f * 44100));

}  // namespace

void Limiter::process(std::span<std::int16_t> samples) {
  for (std::size_t at = 0; at + 1 < samples.size(); at += 2) {
    const float left = samples[at] / kFullScale / kHeadroom;
    const float right = samples[at + 1] / kFullScale / kHeadroom;
    const float peak = std::max(std::abs(left), std::abs(right));
    gain_ += (1 - gain_) * kRelease;
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;  // at once, so no sample passes it
    samples[at] = static_cast<std::int16_t>(std::lround(left * gain_ * kFullScale));
    samples[at + 1] = static_cast<std::int16_t>(std::lround(right * gain_ * kFullScale));
  }
}

}  // namespace vesk
