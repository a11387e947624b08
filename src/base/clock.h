#pragma once

#include <cstdint>

namespace vesk {

using UnixTime = std::int64_t;  // seconds

// The time that goes on while the game is closed. Animations and battles run on the game clock,
// the engine's scheduler, instead.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual UnixTime now() const = 0;
};

class SystemClock final : public WallClock {
 public:
  UnixTime now() const override;
};

// A clock that moves only when it is told to.
class ManualClock final : public WallClock {
 public:
  explicit ManualClock(UnixTime start = 1'800'000'000) : start_(start) {}

  UnixTime now() const override;
  void advance(double seconds) { passed_ += seconds; }  // negative sets it back

 private:
  UnixTime start_;
  double passed_ = 0;
};

// Whether both moments fall on the same date in the player's time zone.
bool isSameLocalDay(UnixTime a, UnixTime b);

}  // namespace vesk
