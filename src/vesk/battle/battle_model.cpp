/*
 * Runs a fight from timer to timer: advance() finds the one that falls due first, moves the clock
 * exactly to it, lets its buff tick or its unit act, and repeats until the given time is used up
 * or the battle is decided. The length of a frame therefore has no say in the order of events.
 * Combat supplies the blows and starts the timers; decide() records the verdict that ends the
 * loop.
 */
#include "vesk/battle/battle_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vesk {
namespace {

Micros microsOf(double seconds) {
  return std::llround(seconds * kBattleSecond);
}

}  // namespace

Battle::Battle(BattleSide own, BattleSide enemy, std::uint64_t seed, BattleListener* listener)
    : Combat(std::move(own), std::move(enemy), seed, listener) {
  for (BattleSide& units : sides_) {
    for (BattleUnit& unit : units) {
      unit.skillTimer.period = microsOf(unit.Speed);
      unit.atkTimer.period = microsOf(unit.SpeedAtk);
      // The starting order settles the first ties: own side before enemy, skill before attack.
      start(unit.skillTimer);
      start(unit.atkTimer);
    }
  }
}

template <class Visit>
void Battle::forEachRunning(Visit visit) {
  for (BattleSide& units : sides_) {
    for (BattleUnit& unit : units) {
      // Buffs run on a frozen unit too, because the tick that ends a stun is what frees it. The
      // unit's own timers stand still meanwhile and go on from where they stopped.
      for (Buff& buff : unit.buffs) visit(Due{&unit, &buff.timer, &buff});
      if (unit.isFrozen) continue;
      for (BattleTimer* timer : {&unit.skillTimer, &unit.atkTimer}) {
        // A period of 0 would fall due again at once, for ever, and the clock would never move on.
        if (timer->period > 0) visit(Due{&unit, timer});
      }
    }
  }
}

Battle::Due Battle::nextDue() {
  Due first;
  // Of two timers with the same time left, the one started earlier goes first.
  const auto rank = [](const Due& due) { return std::pair(due.timer->left, due.timer->turn); };
  forEachRunning([&](const Due& due) {
    if (!first.timer || rank(due) < rank(first)) first = due;
  });
  return first;
}

void Battle::pass(Micros time) {
  now_ += time;
  forEachRunning([time](const Due& due) { due.timer->left -= time; });
}

void Battle::advance(double seconds) {
  if (isWin_) return;
  if (!isAgainstMonster() && (sides_[0].empty() || sides_[1].empty()))
    return decide(!sides_[0].empty());

  elapsed_ = std::min(elapsed_ + seconds, kLongestSeconds);
  // The running total is rounded, not the step, so rounding errors do not add up over many frames.
  const Micros until = microsOf(elapsed_);
  while (!isWin_) {
    const Due due = nextDue();
    if (!due.timer) return decide();  // nobody is left to act and find the other side beaten
    if (now_ + due.timer->left > until) {
      pass(until - now_);
      // Ticks decide nothing, so a monster that one of them has killed can still make this a win.
      if (until == microsOf(kLongestSeconds)) decide();
      return;
    }
    pass(due.timer->left);
    if (due.buff) {
      tick(*due.unit, *due.buff);
    } else {
      act(*due.unit, *due.timer);
    }
  }
}

bool Battle::fight() {
  advance(kLongestSeconds);
  // Holds a value here, since advance() cannot reach the time limit without a verdict.
  return *isWin_;
}

void Battle::act(BattleUnit& unit, BattleTimer& timer) {
  if (&timer == &unit.skillTimer) {
    listener().onCast(unit);
    SkillFun(unit);
  } else {
    AtkFun(unit);
  }
  start(timer);
  listener().onActed(unit);
  // A monster that dies of its own blow is found dead by the next unit to act.
  if (isBeaten(opposite(unit.camp)) || (!isAgainstMonster() && isBeaten(unit.camp))) decide();
}

bool Battle::isBeaten(Camp camp) const {
  return std::ranges::all_of(side(camp), &BattleUnit::isDead);
}

void Battle::decide() {
  // If both sides are dead, the battle is lost.
  decide(isBeaten(Camp::Enemy) && !isBeaten(Camp::Own));
}

void Battle::decide(bool isWin) {
  isWin_ = isWin;
  listener().onDecided(isWin);
}

}  // namespace vesk
