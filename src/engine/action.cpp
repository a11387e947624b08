/*
 * Builds the actions that change a node over time. Each is a function with state of its own: it
 * takes a frame's seconds and returns nothing while it goes on, or the seconds it had no use for
 * once it has ended. Changes with a duration go through timed(), those that happen at once through
 * instant(), and inTurn() hands what one run leaves over to the next. Captured values are copied
 * with each run and so begin afresh, while what a shared_ptr holds is common to the runs.
 */
#include "engine/action.h"

#include "engine/node.h"

namespace vesk {

namespace ease {

Ease in(float rate) {
  return [rate](float t) { return std::pow(t, rate); };
}

Ease out(float rate) {
  return [rate](float t) { return 1 - std::pow(1 - t, rate); };
}

Ease backOut() {
  // Starts at 0, rises to about 1.1 near t = 0.58 and settles back to 1.
  return [](float t) { return 1 + (t - 1) * (t - 1) * (2.7f * (t - 1) + 1.7f); };
}

}  // namespace ease

namespace act {
namespace {

using Leftover = std::optional<double>;

// Thirty frames of a sixtieth end half a second, whatever the rounding.
constexpr double kTolerance = 1e-6;

template <class Apply>
Action timed(double duration, Ease curve, Apply apply) {
  return Action([duration, apply, curve = std::move(curve), elapsed = 0.0](
                    Action::Target target, double seconds) mutable -> Leftover {
    elapsed += seconds;
    // Tested before the division, so that a duration of 0 ends on the first call instead of being
    // divided by. The last call gets exactly 1, whatever the curve would give there.
    if (elapsed + kTolerance >= duration) {
      apply(target.node, 1.f);
      // An end within the tolerance must not give back less than nothing, and a negative duration
      // counts as 0, or more time would come back than went in. With 0.52 elapsed of 0.5, 0.02 is
      // left.
      return std::max(0.0, elapsed - std::max(0.0, duration));
    }
    const auto t = static_cast<float>(elapsed / duration);
    apply(target.node, curve ? curve(t) : t);
    return std::nullopt;
  });
}

float mix(float from, float to, float t) {
  return std::lerp(from, to, t);
}

int mix(int from, int to, float t) {
  return from + static_cast<int>(std::lround(static_cast<float>(to - from) * t));
}

Vec2 mix(Vec2 from, Vec2 to, float t) {
  return {mix(from.x, to.x, t), mix(from.y, to.y, t)};
}

// Takes a property from the value that it has when the action starts to `goal`.
template <class T>
Action towards(double seconds, Ease curve, T (Node::*get)() const, void (Node::*set)(T), T goal) {
  return timed(seconds, std::move(curve),
               [=, from = std::optional<T>()](Node& node, float t) mutable {
                 // Read at the first call, since in a sequence the steps before may still change
                 // the value after the action is built.
                 if (!from) from = (node.*get)();
                 (node.*set)(mix(*from, goal, t));
               });
}

template <class Effect>
Action instant(Effect effect) {
  return Action([effect](Action::Target target, double seconds) -> Leftover {
    effect(target.node);
    return seconds;
  });
}

// Runs one step after the other, each with the time that the one before left over. `stepAt` gives
// nothing past the last.
template <class StepAt>
Action inTurn(bool isEndless, StepAt stepAt) {
  return Action([=, next = 0, current = Action::Run()](Action::Target target,
                                                       double seconds) mutable -> Leftover {
    // A step's callback may stop the action, and then no further step may start.
    while (!target.stopped) {
      const bool isFresh = !current;
      if (isFresh) {
        const Action* step = stepAt(next);
        if (!step) return seconds;
        current = step->start();
        if (!isEndless) ++next;
      }
      const Leftover left = current(target, seconds);
      if (!left) break;
      current = nullptr;
      // repeatForever() of a call() gets back all its seconds each time, and would otherwise loop
      // here without end.
      if (isEndless && isFresh && *left == seconds) break;  // a round of no time: once a frame
      seconds = *left;
    }
    return std::nullopt;
  });
}

}  // namespace

Action moveTo(double seconds, Vec2 position, Ease curve) {
  return towards(seconds, std::move(curve), &Node::position, &Node::setPosition, position);
}

Action moveBy(double seconds, Vec2 distance, Ease curve) {
  return timed(seconds, std::move(curve), [=, done = 0.f](Node& node, float t) mutable {
    // Adds just the share gained since the last call: with t going from 0.25 to 0.4, 15 of a
    // distance of 100.
    node.setPosition(node.position() + distance * (t - std::exchange(done, t)));
  });
}

Action scaleTo(double seconds, Vec2 scale, Ease curve) {
  return towards(seconds, std::move(curve), &Node::scale, &Node::setScale, scale);
}

Action scaleTo(double seconds, float scale, Ease curve) {
  return scaleTo(seconds, Vec2{scale, scale}, std::move(curve));
}

Action rotateBy(double seconds, float degrees, Ease curve) {
  // fmod keeps the sign of what it divides, so 350 + 20 becomes 10 and -350 - 20 becomes -10.
  return timed(seconds, std::move(curve), [=, done = 0.f](Node& node, float t) mutable {
    // Kept within a turn: a float that grows for hours gets too coarse to turn smoothly.
    node.setRotation(std::fmod(node.rotation() + degrees * (t - std::exchange(done, t)), 360.f));
  });
}

Action fadeTo(double seconds, int opacity) {
  return towards(seconds, {}, &Node::opacity, &Node::setOpacity, opacity);
}

Action fadeIn(double seconds) {
  return fadeTo(seconds, 255);
}

Action fadeOut(double seconds) {
  return fadeTo(seconds, 0);
}

Action tween(double seconds, std::function<void(float)> apply, Ease curve) {
  return timed(seconds, std::move(curve), [apply = std::move(apply)](Node&, float t) { apply(t); });
}

Action delay(double seconds) {
  return timed(seconds, {}, [](Node&, float) {});
}

Action call(std::function<void()> callback) {
  // Shared, so that a callback that counts goes on counting when it is repeated.
  return instant([shared = std::make_shared<std::function<void()>>(std::move(callback))](Node&) {
    if (*shared) (*shared)();
  });
}

Action after(double seconds, std::function<void()> callback) {
  return sequence({delay(seconds), call(std::move(callback))});
}

Action place(Vec2 position) {
  return instant([position](Node& node) { node.setPosition(position); });
}

Action show() {
  return instant([](Node& node) { node.setVisible(true); });
}

Action hide() {
  return instant([](Node& node) { node.setVisible(false); });
}

Action removeSelf() {
  return instant([](Node& node) { node.removeFromParent(); });
}

Action everyFrame(std::function<void(double)> callback) {
  return Action([callback = std::move(callback)](Action::Target, double seconds) -> Leftover {
    callback(seconds);
    return std::nullopt;
  });
}

Action sequence(std::vector<Action> steps) {
  // Shared, so that starting a run copies a pointer and not the list of steps.
  return inTurn(false,
                [all = std::make_shared<const std::vector<Action>>(std::move(steps))](int index) {
                  return index < std::ssize(*all) ? &(*all)[index] : nullptr;
                });
}

Action spawn(const std::vector<Action>& parts) {
  std::vector<Action::Run> runs;
  runs.reserve(parts.size());
  for (const Action& part : parts) runs.push_back(part.start());
  return Action([runs](Action::Target target, double seconds) mutable -> Leftover {
    // The part that ends last has the least time left, and that is what the whole gives back; with
    // no parts it is all of the time.
    double least = seconds;
    std::erase_if(runs, [&](Action::Run& run) {
      // Once stopped, the remaining parts are kept but not run, so that the whole doesn't pass for
      // finished.
      const Leftover left = target.stopped ? std::nullopt : run(target, seconds);
      least = std::min(least, left.value_or(least));
      return left.has_value();
    });
    return runs.empty() ? Leftover(least) : std::nullopt;
  });
}

// Time left over goes into the next round, so rounds shorter than a frame run several times in it.
// No round runs when `times` is 0 or less.
Action repeat(int times, Action body) {
  return inTurn(false, [times, body = std::move(body)](int index) {
    return index < times ? &body : nullptr;
  });
}

Action repeatForever(Action body) {
  return inTurn(true, [body = std::move(body)](int) { return &body; });
}

}  // namespace act
}  // namespace vesk
