#pragma once

#include <deque>

#include "engine/node.h"

namespace vesk {

class Xui;

// The point over a unit from which numbers rise, one after another.
class DmgPortNode : public Node {
 public:
  // Over a card they are half as large and rise half as far.
  DmgPortNode(Xui& xui, Vec2 at, bool isHero);

  // A talent's number is `special`: it does not wait its turn, and it swells.
  void showDmgNum(double num, bool special);
  void showMiss();

 private:
  Node& addNumber(double num);
  void queue(Node& number);
  void showNext();

  Xui& xui_;
  float share_;  // of the full size
  std::deque<Node*> dmgNumTb_;
  bool isAct_ = false;
};

}  // namespace vesk
