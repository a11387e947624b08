#pragma once

#include <span>

// Loudness as broadcasters measure it: K-weighted, in 400 ms blocks that overlap by three
// quarters, gated at -70 LUFS and at 10 LU below the ungated average. The peak is the true one,
// found between the samples at four times the rate.
namespace vesk::loudness {

struct Measure {
  double integrated;     // LUFS; minus infinity for silence
  double loudestMoment;  // LUFS, of the loudest block; a sound shorter than a block is padded
  double truePeak;       // dBTP
};

// `samples` interleaves `channels` channels, full scale at 1.
Measure measure(std::span<const float> samples, int channels, double rate);

}  // namespace vesk::loudness
