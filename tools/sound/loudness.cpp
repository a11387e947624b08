/*
 * Turns interleaved samples into three figures: gated loudness, the loudest block and the true
 * peak. Two independent paths lead there. For loudness, each channel is filtered and squared into
 * short steps, overlapping blocks are summed from those steps, and the block powers are then gated
 * and averaged. The peak comes from the unfiltered samples, interpolated between frames. Averages
 * are taken on linear power, and decibels appear only for comparing with a gate and for the
 * results.
 */
#include "loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace vesk::loudness {
namespace {

// Compares below any finite gate, so silent blocks drop out of the average without a special case.
constexpr double kSilence = -std::numeric_limits<double>::infinity();
constexpr double kBlockSeconds = 0.4;
constexpr int kStepsPerBlock = 4;

// Carries the filter's memory in `z1` and `z2`, so one instance must see the samples of a single
// channel, in order.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;

  double operator()(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the K filter, for any rate: a shelf that lifts the treble by 4 dB, as the
// head does, and a high pass that discounts the deep bass.
std::array<Biquad, 2> kFilter(double rate) {
  double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
  double q = 0.7071752369554196;
  const double vh = std::pow(10, 3.999843853973347 / 20);
  const double vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  // Dividing by `a0` scales the leading feedback coefficient to 1, which is why `Biquad` doesn't
  // store it.
  const Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                     (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
                     (1 - k / q + k * k) / a0};
  k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
  q = 0.5003270373238773;
  a0 = 1 + k / q + k * k;
  // The numerator 1, -2, 1 adds up to zero, so a constant offset in the signal is removed.
  const Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  return {shelf, highPass};
}

double lufs(double power) {
  return power > 0 ? -0.691 + 10 * std::log10(power) : kSilence;
}

// Mean square power of each block, summed over the channels.
std::vector<double> blockPowers(std::span<const float> samples, int channels, double rate) {
  const auto frames = samples.size() / channels;
  // The step is rounded first and the block built from it, so a block is exactly four steps at any
  // rate. At 48000 Hz a step is 4800 frames and a block 19200.
  const auto step = static_cast<size_t>(std::lround(rate * kBlockSeconds / kStepsPerBlock));
  const size_t block = step * kStepsPerBlock;
  // At 48000 Hz, 10000 frames still give 4 steps and so one block, while 50000 give 10 steps and 7
  // blocks; the last 2000 frames fill no step and are left out.
  const size_t steps = std::max(frames, block) / step;  // a short sound is padded with silence
  std::vector<double> stepPower(steps);
  for (int channel = 0; channel < channels; ++channel) {
    // A fresh filter for each channel, or the end of one would ring into the start of the next.
    auto filter = kFilter(rate);
    for (size_t frame = 0; frame < std::min(frames, steps * step); ++frame) {
      const double weighted = filter[1](filter[0](samples[frame * channels + channel]));
      stepPower[frame / step] += weighted * weighted;
    }
  }
  std::vector<double> powers;
  for (size_t first = 0; first + kStepsPerBlock <= steps; ++first) {
    double sum = 0;
    for (int i = 0; i < kStepsPerBlock; ++i) sum += stepPower[first + i];
    powers.push_back(sum / block);
  }
  return powers;
}

double gatedLoudness(const std::vector<double>& powers) {
  const auto averageAbove = [&](double gate) {
    double sum = 0;
    int count = 0;
    for (double power : powers) {
      if (lufs(power) > gate) sum += power, ++count;
    }
    return count ? sum / count : 0.0;
  };
  // The first pass uses the absolute gate alone. If it averages -65, the relative gate would be
  // -75, so the second pass stays at -70; an average of -20 raises the gate to -30. If no block
  // passes, the average is 0, the relative gate is minus infinity and the result is silence.
  const double relativeGate = lufs(averageAbove(-70)) - 10;
  return lufs(averageAbove(std::max(-70.0, relativeGate)));
}

// A windowed sinc that finds three points between each pair of samples; its first phase gives
// the samples themselves.
constexpr int kOversampling = 4;
constexpr int kTapsPerPhase = 32;

std::array<std::array<double, kTapsPerPhase>, kOversampling> interpolator() {
  std::array<std::array<double, kTapsPerPhase>, kOversampling> phases{};
  const double beta = 8;
  const auto bessel = [](double x) {  // I0, by its series
    double sum = 1, term = 1;
    for (int k = 1; k < 30; ++k) sum += (term *= (x / 2 / k) * (x / 2 / k));
    return sum;
  };
  constexpr int kTaps = kOversampling * kTapsPerPhase;
  for (int tap = 0; tap < kTaps; ++tap) {
    const double edge = 2.0 * tap / kTaps - 1;
    // Runs from -16 to 15.75 in quarter samples. Tap 64 is the centre, t = 0, and lands in phase 0
    // at index 16; tap 65, t = 0.25, goes to phase 1 at the same index.
    const double t = edge * kTapsPerPhase / 2;  // in samples
    const double sinc = t == 0 ? 1 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
    const double window = bessel(beta * std::sqrt(1 - edge * edge)) / bessel(beta);
    phases[tap % kOversampling][tap / kOversampling] = sinc * window;
  }
  return phases;
}

double truePeak(std::span<const float> samples, int channels) {
  static const auto phases = interpolator();
  const auto frames = static_cast<long>(samples.size() / channels);
  double peak = 0;
  for (int channel = 0; channel < channels; ++channel) {
    const auto at = [&](long frame) {
      return frame < 0 || frame >= frames ? 0.0 : samples[frame * channels + channel];
    };
    // The filter's centre lies 16 taps in, so its output lags the input. Running past both ends,
    // where `at` gives zeros, lets the last samples reach the centre and catches overshoot at the
    // edges.
    for (long frame = -kTapsPerPhase; frame < frames + kTapsPerPhase; ++frame) {
      for (const auto& phase : phases) {
        double sum = 0;
        for (int i = 0; i < kTapsPerPhase; ++i) sum += phase[i] * at(frame - i);
        peak = std::max(peak, std::abs(sum));
      }
    }
  }
  return peak > 0 ? 20 * std::log10(peak) : kSilence;
}

}  // namespace

Measure measure(std::span<const float> samples, int channels, double rate) {
  const std::vector<double> powers = blockPowers(samples, channels, rate);
  // Taken before gating, so a sound too quiet to pass the gate can still have a finite loudest
  // moment.
  const double loudest = powers.empty() ? 0 : *std::ranges::max_element(powers);
  return {gatedLoudness(powers), lufs(loudest), truePeak(samples, channels)};
}

}  // namespace vesk::loudness
