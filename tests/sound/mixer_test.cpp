#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "base/files.h"
#include "engine/limiter.h"
#include "engine/sdl/sdl.h"

namespace vesk {
namespace {

// In a battle every stack may fire its skill in the same frame, and stacks of one kind share a
// shot's sound. Heard through SDL's disk driver, the game's own mixer must not clip them.
TEST(Mixer, TheLoudestEffectsTogetherStayUnderFullScale) {
  const auto heard =
      std::filesystem::temp_directory_path() / ("vesk-mixer-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
  {
    const auto speaker = sdl::openSpeaker();
    const auto sounds = shippedAssetsFolder() / "res/vesk/sound";
    std::vector<std::unique_ptr<Speaker::Clip>> clips;
    for (const char* name : {"skill_zhongji", "skill_stun", "skill_Radiation", "skill_lvguang",
                             "jiguang", "jiguang", "jiguang", "zhongpao", "zhongpao"}) {
      clips.push_back(speaker->decode(sounds / (std::string(name) + ".mp3")));
      ASSERT_TRUE(clips.back()) << name;
    }
    for (int voice = 0; voice < static_cast<int>(clips.size()); ++voice) {
      speaker->play(voice, *clips[voice], false);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  }
  std::ifstream file(heard, std::ios::binary);
  std::vector<std::int16_t> samples;
  for (std::int16_t sample = 0; file.read(reinterpret_cast<char*>(&sample), 2);) {
    samples.push_back(sample);
  }
  std::filesystem::remove(heard);

  ASSERT_GT(samples.size(), 44100u);  // a second of stereo at least
  int peak = 0, clipped = 0;
  for (const std::int16_t sample : samples) {
    peak = std::max(peak, std::abs(int{sample}));
    clipped += std::abs(int{sample}) >= 32767;
  }
  EXPECT_EQ(clipped, 0);
  EXPECT_GT(peak, 16384) << "too quiet to tell";  // the effects are loud, and stay so
}

// Below the ceiling the mix comes out at the level it was made for; over it, the gain gives way at
// once and comes back within a fraction of a second.
TEST(Mixer, TheLimiterLeavesWhatFitsAndHoldsWhatDoesNot) {
  Limiter limiter;
  const auto mixed = [](double level) {  // as the voices reach the mix, at half their level
    return static_cast<std::int16_t>(level * Limiter::kHeadroom * 32767);
  };
  std::vector<std::int16_t> samples(2 * 44100, mixed(0.25));
  std::fill_n(samples.begin(), 2000, mixed(1.8));  // two loud voices together
  limiter.process(samples);
  EXPECT_LE(*std::ranges::max_element(samples), 29205);  // -1 dBFS
  EXPECT_GT(samples[1998], 29000);
  EXPECT_NEAR(samples.back(), mixed(0.25) / Limiter::kHeadroom, 2);
}

}  // namespace
}  // namespace vesk
