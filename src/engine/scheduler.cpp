#include "engine/scheduler.h"

#include "engine/node.h"

namespace vesk {

void Scheduler::tick(double realSeconds) {
  const double seconds = realSeconds * timeScale_;
  now_ += seconds;
  ++frame_;
  // By index, since actions add to the list; what they add starts with the next frame anyway.
  for (std::size_t i = 0, count = busy_.size(); i < count; ++i) {
    const auto node = busy_[i].lock();
    if (node && node->isOnStage()) node->stepActions(seconds, frame_);
  }
  std::erase_if(busy_, [](const std::weak_ptr<Node>& entry) {
    const auto node = entry.lock();
    if (node) node->scheduled_ = node->isOnStage() && !node->actions_.empty();
    return !node || !node->scheduled_;
  });
}

}  // namespace vesk
