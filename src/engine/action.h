#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/geometry.h"

namespace vesk {

class Node;

// A recipe for something that happens to a node over time. It is a value: the same one may run on
// many nodes, and again and again.
class Action {
 public:
  struct Target {
    Node& node;
    const bool& stopped;  // turns true when a callback stops the action or removes the node
  };
  // One run. It is handed the time that has passed and, once it has finished, gives back the part
  // that it did not need, which goes to the step after it.
  using Run = std::function<std::optional<double>(Target, double seconds)>;

  // Each run is a copy of `fresh`.
  explicit Action(Run fresh) : fresh_(std::move(fresh)) {}
  Run start() const { return fresh_; }

 private:
  Run fresh_;
};

// Maps the elapsed fraction of a change to the fraction done; an empty one is linear.
using Ease = std::function<float(float)>;

namespace ease {
Ease in(float rate);   // t ^ rate
Ease out(float rate);  // the mirror image: fast at first for a rate above 1
Ease backOut();        // overshoots a little
}  // namespace ease

namespace act {

Action moveTo(double seconds, Vec2 position, Ease curve = {});
Action moveBy(double seconds, Vec2 distance, Ease curve = {});  // adds to other moves
Action scaleTo(double seconds, Vec2 scale, Ease curve = {});
Action scaleTo(double seconds, float scale, Ease curve = {});
Action rotateBy(double seconds, float degrees, Ease curve = {});
Action fadeTo(double seconds, int opacity);
Action fadeIn(double seconds);  // from the opacity that the node has
Action fadeOut(double seconds);
// Any other change: `apply` gets the fraction done, last of all 1.
Action tween(double seconds, std::function<void(float)> apply, Ease curve = {});

Action delay(double seconds);
Action call(std::function<void()> callback);
Action after(double seconds, std::function<void()> callback);  // 0 is the next frame
Action place(Vec2 position);
Action show();
Action hide();
Action removeSelf();
// Calls back with each frame's game time, until it is stopped.
Action everyFrame(std::function<void(double seconds)> callback);

Action sequence(std::vector<Action> steps);
Action spawn(const std::vector<Action>& parts);  // all at once, until the longest has ended
Action repeat(int times, Action body);
Action repeatForever(Action body);

}  // namespace act
}  // namespace vesk
