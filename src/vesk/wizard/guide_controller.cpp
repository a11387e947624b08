/*
 * Leads a new player through the saved steps by lighting buttons and letting the robot speak. The
 * hub's hook decides from the state of the game whether a step is done and saves the next one; the
 * hooks of the lists only light buttons while their own step is current. A hook may run again at
 * any time, because a glare is kept on its button and a text that was spoken is remembered until
 * init().
 */
#include "vesk/wizard/guide_controller.h"

#include "engine/clipping_node.h"
#include "vesk/edit/words.h"
#include "vesk/vesk_public/shared_rules_model.h"
#include "vesk/vesk_public/vesk_public.h"
#include "vesk/wizard/wizard_controller.h"

namespace vesk {
namespace {

constexpr char kFortress[] = "cityleftBtn";
constexpr char kMining[] = "cityrightBtn";
constexpr double kReadingTime = 10;

struct Lesson {
  std::string_view target;
  std::string Words::*text;
};

// By step.
constexpr Lesson kLessons[] = {
    {"city1", &Words::wizard_3},  {"city4", &Words::wizard_4}, {kFortress, &Words::wizard_5},
    {"city1", &Words::wizard_8},  {kMining, &Words::wizard_9}, {"city3", &Words::wizard_10},
    {"city4", &Words::wizard_11},
};

}  // namespace

void NewWizardMgr::init() {
  loadWizardStep(playerData);
  // WizardMgr::init() turns the lock off, so this has to come after it to lock an unfinished guide
  // again.
  wizard_mgr.isEnd = step() == WizardStep::Finished;
  sys.isMoveMaskLock = wizard_mgr.isEnd ? TutorialLock::Off : TutorialLock::On;
  showStrTb_.clear();
}

// Passes each step that has nothing left to do, then stops at the first one with work or without
// its button on this screen. At step 1 with no red dot on "city1", step 2 is saved and "city4" is
// looked at within the same call. Steps 1 to 7 use kLessons[0] to [6]; Finished is 8 and must not
// reach the table.
void NewWizardMgr::city(const WizardButtons& wizardBtn) {
  hideDialogue();
  while (step() != WizardStep::Finished) {
    const int number = static_cast<int>(step());
    const Lesson& lesson = kLessons[number - 1];
    MyBtnClass* target = wizardBtn.find(std::string(lesson.target));
    if (!target) return;

    if (step() == WizardStep::FirstSortie ? !holdsTutorialPlaces(playerData)
                                          : target->hasRedDot()) {
      // A corner button is taken away unless it is the target itself: FirstSortie keeps the
      // fortress and hides mining, and Mining does the reverse.
      for (const char* key : {kFortress, kMining}) {
        MyBtnClass* corner = wizardBtn.find(key);
        if (corner && corner != target) corner->setAvailable(false);
      }
      runAct(*target);
      showDialogue(words.*lesson.text);
      return;
    }
    saveWizardStep(playerData, static_cast<WizardStep>(number + 1));
    if (step() == WizardStep::Finished) finish(wizardBtn);
  }
}

void NewWizardMgr::finish(const WizardButtons& wizardBtn) {
  if (MyBtnClass* fortress = wizardBtn.find(kFortress)) runAct(*fortress);
  sys.isMoveMaskLock = TutorialLock::Off;
  wizard_mgr.isEnd = true;
  showDialogue(words.wizard_12);
}

// Goes on after the last step: the sortie button is still lit while the player lacks map 2.
void NewWizardMgr::castle(const WizardButtons& wizardBtn) {
  hideDialogue();
  const bool isSortieDue = step() == WizardStep::FirstSortie ||
                           (step() == WizardStep::Finished && !isHaveThisMap(playerData, 2));
  MyBtnClass* sortie = wizardBtn.find("castleBattling");
  if (isSortieDue && sortie) runAct(*sortie);
}

void NewWizardMgr::basic(const WizardButtons& wizardBtn) {
  pointAtWork(wizardBtn, {WizardStep::Build, WizardStep::BuildAgain}, "basicCloseBtn");
}

void NewWizardMgr::army(const WizardButtons& wizardBtn) {
  pointAtWork(wizardBtn, {WizardStep::Barracks, WizardStep::BarracksAgain}, "armyuiCloseBtn");
}

void NewWizardMgr::miningUI(const WizardButtons& wizardBtn) {
  pointAtWork(wizardBtn, {WizardStep::Mining}, "miningUIClose");
}

void NewWizardMgr::technology(const WizardButtons& wizardBtn) {
  pointAtWork(wizardBtn, {WizardStep::Technology}, "close");
}

// The glares are removed, not hidden, because runAct() gives a hidden one back as it is and so
// would not light the button again.
void NewWizardMgr::undone(const WizardButtons& wizardBtn) {
  for (MyBtnClass* button : wizardBtn.all()) button->liangguang.remove();
}

// Lights the rows that have a red dot, and the close button once no row's glare is visible. With
// two rows due, hiding the first one's glare still leaves work; hiding the second's as well lights
// the way out, even if the red dots remain.
void NewWizardMgr::pointAtWork(const WizardButtons& wizardBtn,
                               std::initializer_list<WizardStep> steps,
                               const std::string& closeKey) {
  hideDialogue();
  if (std::ranges::find(steps, step()) == steps.end()) return;
  bool isWorkLeft = false;
  for (MyBtnClass* button : wizardBtn.all()) {
    if (button->hasRedDot()) runAct(*button);
    isWorkLeft |= button->liangguang && button->liangguang->isVisible();
  }
  MyBtnClass* close = wizardBtn.find(closeKey);
  if (!isWorkLeft && close) runAct(*close);
}

Node& NewWizardMgr::runAct(MyBtnClass& button) {
  if (button.liangguang) return *button.liangguang;
  const Vec2 center = button.size().center();
  // The button's own picture is the stencil, so the moving light shows only within its shape.
  auto& glare = button.add<ClippingNode>();
  glare.setKey("glare");
  glare.setSize(button.size());
  xui.addSprite(glare.stencil(), button.normalFrame().name, center);

  Sprite& light = xui.addSprite(glare, "liangguang.png", {0, center.y});
  light.setScale(2);
  light.setAdditive(true);
  // On a button 100 wide the light runs from 0 to 125 in half a second. Two runs and the pause
  // make a cycle of two seconds.
  const Action sweep =
      act::sequence({act::place({0, center.y}), act::moveTo(0.5, {button.width() + 25, center.y})});
  light.runAction(act::repeatForever(act::sequence({sweep, sweep, act::delay(1)})));
  button.liangguang = glare;
  return glare;
}

void NewWizardMgr::showDialogue(const std::string& text) {
  if (showStrTb_.contains(text)) return;
  const auto closeLater = [this] {
    // The countdown hangs on the box's node, so removing that node cancels it.
    veskPublic.delayTimeCB([this] { hideDialogue(); },
                           {.delay = kReadingTime, .parent = wizard_mgr.showDialogueNode()});
  };
  veskPublic.delayTimeCB(
      [this, text, closeLater] {
        wizard_mgr.showDialogue(text, closeLater);
        showStrTb_.insert(text);
      },
      {.delay = 0});
}

void NewWizardMgr::hideDialogue() {
  wizard_mgr.hideDialogue();
}

}  // namespace vesk
