// Prints the loudness of WAV files, one line each: integrated LUFS, loudest moment LUFS, true
// peak dBTP.   vesk-loudness FILE.wav...
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loudness.h"

namespace {

struct Wave {
  std::vector<float> samples;
  int channels = 0;
  double rate = 0;
};

// Starts from the last byte, the most significant one: 44 AC 00 00 in hex gives 44100. The cast to
// unsigned keeps a byte of 80 or more from being sign-extended over the rest. `size` is at most 4.
uint32_t little(const char* bytes, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return value;
}

// Reads integer PCM of 16, 24 or 32 bits, or 32-bit floats, as SoX and LAME write them.
std::optional<Wave> read(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) return {};
  Wave wave;
  int format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    // A chunk may claim more than the file holds, so its size is cut to the bytes that remain. The
    // loop condition guarantees the 8 header bytes, so the subtraction can't wrap.
    const size_t size = std::min<size_t>(little(&bytes[at + 4], 4), bytes.size() - at - 8);
    const char* body = &bytes[at + 8];
    if (id == "fmt " && size >= 16) {
      format = static_cast<int>(little(body, 2));
      wave.channels = static_cast<int>(little(body + 2, 2));
      wave.rate = little(body + 4, 4);
      bits = static_cast<int>(little(body + 14, 2));
      // 0xFFFE marks the extensible format, where the actual code opens the subformat field at
      // offset 24.
      if (format == 0xFFFE && size >= 26) format = static_cast<int>(little(body + 24, 2));
    } else if (id == "data" && wave.channels > 0 && wave.rate > 0) {
      const int width = bits / 8;
      if (!(format == 1 && (bits == 16 || bits == 24 || bits == 32)) &&
          !(format == 3 && bits == 32)) {
        return {};
      }
      // An incomplete sample at the end is dropped.
      for (size_t i = 0; i + width <= size; i += width) {
        const uint32_t word = little(body + i, width);
        if (format == 3) {
          float value;
          std::memcpy(&value, &word, sizeof value);
          wave.samples.push_back(value);
        } else {
          const int shift = 32 - bits;
          // Moves the sample's sign bit to the top of the word, so one divisor serves all widths.
          // For 16 bits, 0x4000 becomes 0x40000000 and 0.5, and 0x8000 becomes -1.
          const auto value = static_cast<int32_t>(word << shift);
          wave.samples.push_back(static_cast<float>(value / 2147483648.0));
        }
      }
      return wave;
    }
    // Chunks start at even offsets, so an odd size is followed by a padding byte: a body of 5
    // bytes advances by 14.
    at += 8 + size + size % 2;
  }
  return {};
}

}  // namespace

int main(int count, char** arguments) {
  const std::string_view first = count > 1 ? arguments[1] : "";
  if (count < 2 || first == "--help" || first == "-h") {
    std::fputs(
        "vesk-loudness FILE.wav...\n"
        "Prints for each file its integrated loudness and that of its loudest moment of 0.4 s,\n"
        "in LUFS, and its true peak in dBTP. Takes integer PCM of 16, 24 or 32 bits, or floats.\n",
        count < 2 ? stderr : stdout);
    // Running without arguments is a usage error, with text on stderr and status 2; asking for
    // help succeeds.
    return count < 2 ? 2 : 0;
  }
  for (int i = 1; i < count; ++i) {
    // Tried here first because `read` returns the same empty result for a file that won't open as
    // for one in the wrong format. The first failure ends the run with status 1, after the lines
    // of earlier files have been printed.
    if (!std::ifstream(arguments[i])) {
      std::fprintf(stderr, "%s: %s\n", arguments[i], std::strerror(errno));
      return 1;
    }
    const auto wave = read(arguments[i]);
    if (!wave) {
      std::fprintf(stderr, "%s: not a WAV file of PCM or floats\n", arguments[i]);
      return 1;
    }
    const auto heard = vesk::loudness::measure(wave->samples, wave->channels, wave->rate);
    std::printf("%s: integrated %.2f LUFS, loudest %.2f LUFS, true peak %.2f dBTP\n", arguments[i],
                heard.integrated, heard.loudestMoment, heard.truePeak);
  }
}
