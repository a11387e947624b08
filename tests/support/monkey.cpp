/*
 * Produces random play as a queue of small steps. When the queue is empty, plan() draws a target
 * and a kind of gesture and appends closures for its input events, its frames and the pause after
 * it. move() runs one closure, and gesture() runs them until none is left. The choices come from
 * one seeded generator, so adding or reordering a draw changes all the play that follows.
 */
#include "support/monkey.h"

#include <array>

#include "vesk/roam/roam_controller.h"

namespace vesk::test {
namespace {

constexpr double kLongestFrame = 0.25;
constexpr std::array kHeadings{Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}};
// The short ones fall into slides and other animations.
constexpr std::array kPauses{0.0, 0.02, 0.1, 0.2, 0.2, 0.5, 0.5, 1.0};

}  // namespace

void Monkey::move() {
  if (moves_.empty()) plan();
  moves_.front()();
  moves_.pop_front();
}

void Monkey::gesture() {
  // After single calls of move() this finishes the gesture already begun instead of planning a new
  // one.
  do move();
  while (!moves_.empty());
}

void Monkey::plan() {
  const Vec2 point = aim();
  // The limits are cumulative: 80% taps, 4% holds, 10% drags, 4% pinches and 2% turns of the
  // wheel.
  const double kind = random_.real();
  if (kind < 0.8) {
    hold(point, 0);
    if (chance(0.1)) hold(point, 0);  // twice within one frame
  } else if (kind < 0.84) {
    hold(point, random_.real(0.1, 2));
  } else if (kind < 0.94) {
    drag(point, anywhere());
  } else if (kind < 0.98) {
    pinch(point, aim());
  } else {
    const auto notches = static_cast<float>(random_.between(-5, 5));
    moves_.emplace_back([=, this] { driver_.engine().input().wheel(point, notches); });
  }
  wait(random_.pick(kPauses));
  // The computer has slept.
  if (chance(0.002)) moves_.emplace_back([this] { driver_.clock.advance(random_.real(0, 1e5)); });
}

// Mostly at buttons, and of those mostly at the topmost: blind taps would seldom get far.
Vec2 Monkey::aim() {
  const Sys& sys = driver_.game().sys;
  // While the map takes steps, a tap 100 from the centre sends the squad along the heading, which
  // is redrawn in only 30% of these cases.
  if (!driver_.game().roam->isMoveLock() && chance(0.85)) {
    if (chance(0.3)) heading_ = random_.pick(kHeadings);
    return sys.center + heading_ * 100;
  }
  if (chance(0.25)) return anywhere();
  auto buttons = driver_.findAll([&](Node& node) {
    return dynamic_cast<Button*>(&node) && Rect{{}, sys.size}.contains(node.worldBox().center());
  });
  if (buttons.empty()) return anywhere();
  // The search lists the topmost first, so this keeps the four topmost.
  if (buttons.size() > 4 && chance(0.4)) buttons.resize(4);
  return random_.pick(buttons)->worldBox().center();
}

Vec2 Monkey::anywhere() {
  const Size size = driver_.game().sys.size;
  return {random_.real(0, size.width), random_.real(0, size.height)};
}

void Monkey::finger(void (Input::*what)(int, Vec2), int id, Vec2 point) {
  moves_.emplace_back([=, this] { (driver_.engine().input().*what)(id, point); });
}

void Monkey::wait(double seconds) {
  // A wait of 0.6 becomes frames of 0.25, 0.25 and 0.1. A wait of 0 adds no frame, so a tap begins
  // and ends between two frames.
  for (; seconds > 0; seconds -= kLongestFrame) {
    moves_.emplace_back([=, this] {
      driver_.frameSeconds = std::min(seconds, kLongestFrame);
      driver_.frame();
    });
  }
}

void Monkey::hold(Vec2 point, double seconds) {
  finger(&Input::touchBegan, 0, point);
  wait(seconds);
  finger(&Input::touchEnded, 0, point);
}

void Monkey::drag(Vec2 from, Vec2 to) {
  finger(&Input::touchBegan, 0, from);
  for (const float share : {0.1f, 0.5f, 1.f}) {
    finger(&Input::touchMoved, 0, from + (to - from) * share);
    wait(0.05);
  }
  // One drag in ten is cancelled instead of lifted.
  if (chance(0.9)) return finger(&Input::touchEnded, 0, to);
  moves_.emplace_back([this] { driver_.engine().input().cancelTouches(); });
}

void Monkey::pinch(Vec2 first, Vec2 second) {
  const Vec2 ends[] = {anywhere(), anywhere()};
  finger(&Input::touchBegan, 0, first);
  finger(&Input::touchBegan, 1, second);
  for (const int id : {0, 1}) {
    finger(&Input::touchMoved, id, ends[id]);
    wait(0.05);
  }
  // Either finger may lift first.
  const int lifted = random_.between(0, 1);
  for (const int id : {lifted, 1 - lifted}) finger(&Input::touchEnded, id, ends[id]);
}

}  // namespace vesk::test
