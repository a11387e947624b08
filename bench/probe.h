#pragma once

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// How the bare window and the played game measure themselves, so that both do it alike.
namespace vesk::bench {

constexpr int kWidth = 640;
constexpr int kHeight = 960;

// On a clock that all processes share.
inline double milliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(now).count();
}

inline void report(const char* name, double value) {
  std::printf("%s %f\n", name, value);
}

// Without a display nothing else waits until a presented frame is really drawn.
inline void awaitPixels() {
  reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))();
}

// The 95th percentile, in milliseconds.
template <class Frame>
double slowFrame(Frame frame) {
  std::vector<double> times(120);
  for (double& time : times) {
    const double start = milliseconds();
    frame();
    time = milliseconds() - start;
  }
  std::ranges::sort(times);
  return times[times.size() * 95 / 100];
}

inline double peakMebibytes() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != "VmHWM:";) {
  }
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes / 1024;
}

}  // namespace vesk::bench
