#pragma once

#include <deque>
#include <functional>

#include "support/driver.h"

namespace vesk::test {

// Plays without a plan and without patience. The same seed on the same game gives the same play.
class Monkey {
 public:
  Monkey(Driver& driver, std::uint64_t seed) : driver_(driver), random_(seed) {}

  // The smallest piece of play: one input event, or one frame.
  void move();
  // A whole tap, hold, drag, pinch or turn of the wheel, and the pause after it.
  void gesture();

 private:
  void plan();
  Vec2 aim();
  Vec2 anywhere();
  void finger(void (Input::*what)(int, Vec2), int id, Vec2 point);
  void wait(double seconds);
  void hold(Vec2 point, double seconds);
  void drag(Vec2 from, Vec2 to);
  void pinch(Vec2 first, Vec2 second);
  bool chance(double share) { return random_.real() < share; }

  Driver& driver_;
  Random random_;
  Vec2 heading_{1, 0};  // on the map, kept for a while so that the squad gets somewhere
  std::deque<std::function<void()>> moves_;
};

}  // namespace vesk::test
