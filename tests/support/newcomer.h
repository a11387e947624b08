#pragma once

#include "support/driver.h"

namespace vesk::test {

// A player who has never seen the game. He does what the screen points at (a glare, a marker, the
// one way on) by touches alone, and throws when it points at nothing. As he remembers nothing, the
// game may be restarted between any two of his moves.
class Newcomer {
 public:
  explicit Newcomer(Driver& driver) : driver_(driver) {}

  // Plays a started game until the guide is over and the next sortie stands on its map.
  // `beforeMove` may look at the screen, or restart the game.
  void playTutorial(const std::function<void()>& beforeMove = {});

 private:
  bool isOutOnNextSortie();
  // False when there is nothing to do but wait.
  bool move();
  bool tapFirstOf(std::initializer_list<const std::string*> captions, Node* under = nullptr);
  bool walkToMarker();
  Vec2 wayOff();  // from the squad's cell to open ground beside it

  Driver& driver_;
};

}  // namespace vesk::test
