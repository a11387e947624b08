#include "loudness.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace vesk::loudness {
namespace {

struct Tone {
  double hertz;
  double dbfs;  // peak
  double seconds;
  double phase = 0;
};

// Tones one after another, the same on both channels.
std::vector<float> stereo(const std::vector<Tone>& tones, double rate) {
  std::vector<float> samples;
  for (const Tone& tone : tones) {
    const double amplitude = tone.dbfs < -100 ? 0 : std::pow(10, tone.dbfs / 20);
    for (long i = 0; i < std::lround(tone.seconds * rate); ++i) {
      const double value =
          amplitude * std::sin(2 * std::numbers::pi * tone.hertz * i / rate + tone.phase);
      samples.insert(samples.end(), 2, static_cast<float>(value));
    }
  }
  return samples;
}

TEST(Loudness, WeighsTonesAsTheStandardFilterDoes) {
  // Expected: the level of two channels, -0.691 dB, and the standard's filter at that pitch.
  const struct {
    double rate, hertz, lufs;
  } cases[] = {
      {48000, 997, -23.00}, {44100, 997, -23.00},   {48000, 50, -27.63},
      {48000, 100, -24.82}, {48000, 10000, -19.65},
  };
  for (const auto& c : cases) {
    const Measure heard = measure(stereo({{c.hertz, -23, 5}}, c.rate), 2, c.rate);
    EXPECT_NEAR(heard.integrated, c.lufs, 0.05) << c.hertz << " Hz at " << c.rate;
    EXPECT_NEAR(heard.loudestMoment, c.lufs, 0.05) << c.hertz << " Hz at " << c.rate;
  }
}

TEST(Loudness, GatesOutQuietPassagesAndSilence) {
  const double rate = 48000;
  // Quiet passages 13 LU below the rest fall under the relative gate, silence under the absolute.
  EXPECT_NEAR(
      measure(stereo({{1000, -36, 5}, {1000, -23, 20}, {1000, -36, 5}}, rate), 2, rate).integrated,
      -23, 0.1);
  EXPECT_NEAR(measure(stereo({{1000, -200, 3}, {1000, -23, 20}, {1000, -200, 3}}, rate), 2, rate)
                  .integrated,
              -23, 0.1);
  // 8 LU below is within the gate and pulls the average down.
  EXPECT_LT(measure(stereo({{1000, -31, 10}, {1000, -23, 10}}, rate), 2, rate).integrated, -24);

  const Measure silent = measure(stereo({{1000, -200, 2}}, rate), 2, rate);
  EXPECT_EQ(silent.integrated, -INFINITY);
  EXPECT_EQ(silent.truePeak, -INFINITY);
  EXPECT_EQ(measure({}, 2, rate).integrated, -INFINITY);
}

TEST(Loudness, TheLoudestMomentIsOneBlock) {
  const double rate = 44100;
  const Measure burst =
      measure(stereo({{997, -23, 5}, {997, -13, 1}, {997, -23, 5}}, rate), 2, rate);
  EXPECT_NEAR(burst.loudestMoment, -13, 0.05);
  EXPECT_LT(burst.integrated, -20);
  // A click of a tenth of a second counts over a whole block of 0.4 s.
  const Measure click = measure(stereo({{997, -13, 0.1}}, rate), 2, rate);
  EXPECT_NEAR(click.loudestMoment, -13 - 10 * std::log10(4.0), 0.05);
}

TEST(Loudness, FindsThePeakBetweenSamples) {
  const double rate = 48000;
  // A quarter of the rate, shifted by 45 degrees: every sample lies 3 dB below the crest. It fades
  // in and out, as a sudden start would ring over its crest.
  auto between = stereo({{rate / 4, -6, 1, std::numbers::pi / 4}}, rate);
  const size_t fade = 2000;
  for (size_t i = 0; i < fade; ++i) {
    const auto gain = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fade));
    for (size_t at : {i, between.size() - 1 - i}) between[at] *= gain;
  }
  EXPECT_NEAR(20 * std::log10(std::abs(between[between.size() / 2])), -9.01, 0.01);
  EXPECT_NEAR(measure(between, 2, rate).truePeak, -6, 0.05);
  EXPECT_NEAR(measure(stereo({{997, -1, 1}}, 44100), 2, 44100).truePeak, -1, 0.02);
}

TEST(Loudness, CountsEachChannel) {
  const double rate = 44100;
  std::vector<float> left = stereo({{997, -23, 5}}, rate);
  for (size_t i = 1; i < left.size(); i += 2) left[i] = 0;
  EXPECT_NEAR(measure(left, 2, rate).integrated, -26.01, 0.05);
  std::vector<float> mono;
  for (size_t i = 0; i < left.size(); i += 2) mono.push_back(left[i]);
  EXPECT_NEAR(measure(mono, 1, rate).integrated, -26.01, 0.05);
}

}  // namespace
}  // namespace vesk::loudness
