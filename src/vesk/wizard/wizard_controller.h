#pragma once

#include "vesk/vesk_public/context.h"

namespace vesk {

// The tutorial's tools: the dark mask with a touch hole, and the robot's box. The lock is
// `sys.isMoveMaskLock`. The events `wizardMask` and `wizardClose` raise and close the mask.
class WizardMgr : Context {
 public:
  explicit WizardMgr(const Context& context) : Context(context) {}

  // At each entry into the game, before the step guide's.
  void init();

  // Raises the mask over `target`, or moves it there, and turns the lock on.
  void creFinger(const Node& target);

  Node& showDialogue(std::string text, std::function<void()> endCb = {});
  void hideDialogue();
  Node* showDialogueNode() const;
  void setDialoguePos(float y);

  bool isEnd = false;  // the step guide has finished

 private:
  void RegisterEventListen();
  void creWizard_MaskLy(Rect hole, Vec2 finger);
  void close(bool endsLesson);

  Handle<> wizardMaskLyr_;
};

}  // namespace vesk
