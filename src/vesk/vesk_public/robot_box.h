#pragma once

#include "vesk/vesk_public/context.h"

namespace vesk {

// The robot's dialogue box on ui.Animation. There is at most one, and it blocks no touch.
class RobotBox : Context {
 public:
  explicit RobotBox(const Context& context) : Context(context) {}

  // `endCb` is called once the text has been typed, if the box is still there.
  Node& show(std::string text, std::function<void()> endCb = {});
  void remove() { node_.remove(); }
  Node* node() const { return node_.get(); }

 private:
  void addHead(Node& box);
  void addEye(Node& head);
  void addSignals(Node& head);
  void addMouth(Node& head);

  Handle<> node_;
};

}  // namespace vesk
