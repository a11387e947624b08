#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vesk {

class Node;

// The game clock: it hands each frame's time to the actions of the nodes on stage.
class Scheduler {
 public:
  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale; }
  double now() const { return now_; }  // seconds of game time
  std::uint64_t frame() const { return frame_; }

  void tick(double realSeconds);

 private:
  friend class Node;

  std::vector<std::weak_ptr<Node>> busy_;  // the nodes with actions, in the order they got them
  double timeScale_ = 1;
  double now_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace vesk
