#pragma once

#include <set>

#include "vesk/vesk_public/context.h"
#include "vesk/wizard/guide_model.h"
#include "vesk/xui/buttons.h"

namespace vesk {

// The step guide. A screen calls its hook when it is built and after each action that can change
// what is left to do; the hook puts a glare on the button to use next.
class NewWizardMgr : Context {
 public:
  explicit NewWizardMgr(const Context& context) : Context(context) {}

  // At each entry into the game, after WizardMgr's.
  void init();
  WizardStep step() const { return wizardStep(playerData); }

  // The hub, with "city1" to "city5", "cityleftBtn" and "cityrightBtn". Only this passes steps.
  void city(const WizardButtons& wizardBtn);
  // The fortress, with "castleBattling".
  void castle(const WizardButtons& wizardBtn);
  // The lists, with their rows' buttons and their close buttons, in this order "basicCloseBtn",
  // "armyuiCloseBtn", "miningUIClose" and "close".
  void basic(const WizardButtons& wizardBtn);
  void army(const WizardButtons& wizardBtn);
  void miningUI(const WizardButtons& wizardBtn);
  void technology(const WizardButtons& wizardBtn);
  // On `Undone`, before the screen's hook: the glares go back to what the screen's opening lit, as
  // the tap that put one out, and lit the way out, did not happen.
  void undone(const WizardButtons& wizardBtn);

  // The button's glare, `liangguang`; it is made when there is none yet.
  Node& runAct(MyBtnClass& button);
  // The robot says each text once in a run, from the next frame on.
  void showDialogue(const std::string& text);
  void hideDialogue();

 private:
  void pointAtWork(const WizardButtons& wizardBtn, std::initializer_list<WizardStep> steps,
                   const std::string& closeKey);
  void finish(const WizardButtons& wizardBtn);

  std::set<std::string> showStrTb_;
};

}  // namespace vesk
