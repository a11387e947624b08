#pragma once

#include "vesk/edit/words.h"
#include "vesk/xui/xui.h"

namespace vesk {

// Chooses a count from 0 to a maximum, and writes it beneath itself behind the caption `Num`.
class CountSlider : public Node {
 public:
  CountSlider(Xui& xui, const Words& words, int maximum, std::function<void(int)> onCount);

  int count() const { return count_; }
  void setPxByNum(int count);
  // Nothing is left to choose: it reads "capacity/capacity" and takes no touches.
  void showFull(int capacity);

 private:
  void follow(Vec2 location);
  void placeKnob(float x);
  void report(int count);
  void showCount(int count, int of);

  const Words& words_;
  int maximum_;
  int count_ = 0;
  std::function<void(int)> onCount_;
  Node* plusMinus_;
  ProgressTimer* fill_;
  Node* knob_;
  Text* text_;
};

}  // namespace vesk
