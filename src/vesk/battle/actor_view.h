#pragma once

#include "engine/node.h"

namespace vesk {

class Random;

// Moves the picture that stands for a whole side: a monster's portrait, or an army's backdrop.
// Each move begins at rest, and all but the last go over into `Stay`.
class Actor {
 public:
  Actor(Node& picture, Random& random);
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  void Stay();
  void Attack();
  void Beating();
  void Dead();
  // From now on the moves only bring it to rest.
  void still() { isStill_ = true; }

 private:
  bool begin();

  Node& picture_;
  Random& random_;
  Vec2 home_;
  bool isStill_ = false;
};

}  // namespace vesk
