#include "vesk/roam/tutorial_controller.h"

#include "vesk/edit/words.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/roam/board_view.h"
#include "vesk/roam/panel_view.h"
#include "vesk/roam/place_state_model.h"
#include "vesk/roam/roam_controller.h"
#include "vesk/roam/transfer_model.h"
#include "vesk/vesk_public/vesk_public.h"
#include "vesk/wizard/wizard_controller.h"

namespace vesk {
namespace {

constexpr int kTutorialMap = 1;
constexpr float kDialogueHeight = 160;
constexpr Cell kUp{0, -1};
constexpr Cell kLeft{-1, 0};

// The first of the tutorial's places that is still to take, else the way home.
std::string_view nextTarget(const SortieModel& sortie) {
  for (const std::string_view code : {"C1", "B1", "A1", "T1"}) {
    if (!sortie.isOccupied(code)) return code;
  }
  return "S";
}

}  // namespace

bool MapTutorial::isGuiding() const {
  return !wizard_mgr.isEnd && sys.isTutorialLocked() && roam_.sortie.map().MapId == kTutorialMap;
}

void MapTutorial::begin() {
  if (!isGuiding()) return;
  roam_.sortie.recordArrival();
  playerData.sqliteUpdatePlayer();
  wizard();
}

void MapTutorial::wizard() {
  if (!isGuiding()) return;
  const std::string_view target = nextTarget(roam_.sortie);
  const std::optional<Cell> goal = roam_.sortie.map().cellOf(target);
  wizard_mgr.hideDialogue();
  if (goal) pointAt(*goal);
  bus.fire<Vesk_Events::wizardClose>();
  if (target == "S") {
    sayOnce(roam_.dialogues.showIsDialogueEnd, words.wizard_7);
  } else {
    sayOnce(roam_.dialogues.showIsDialogue, words.wizard_6);
  }

  // The first two steps are taught, up and then left, as they lead from the start to the first
  // target. A resumed sortie may stand where one of them leads nowhere: that hand is left out.
  handwalkNum_.remove();
  if (wizardWalk_ == 0 && leadsToward(goal, kUp)) showHand({0, 120}, words.ClickDesc);
  if (wizardWalk_ == 1 && leadsToward(goal, kLeft)) showHand({-80, 40}, words.ClickDesc1);
  ++wizardWalk_;
}

void MapTutorial::undone(bool isStepUndone) {
  if (!isGuiding()) return;
  // The hands count the lessons: this one is the last again, or the one before an undone step.
  wizardWalk_ = std::max(wizardWalk_ - (isStepUndone ? 2 : 1), 0);
  wizard();
}

bool MapTutorial::leadsToward(std::optional<Cell> goal, Cell direction) const {
  const Cell from = roam_.sortie.cell;
  const Cell next{from.x + direction.x, from.y + direction.y};
  const MapRecord& map = roam_.sortie.map();
  if (!goal || !map.contains(next)) return false;
  if (const PortRecord* port = map.portAt(next)) {
    int entries = roam_.sortie.InPortNum;  // a look, which counts no entry
    if (!placeState(playerData, map.MapId, *port, entries).isThrough) return false;
  }
  return (goal->x - from.x) * direction.x + (goal->y - from.y) * direction.y > 0;
}

void MapTutorial::pointAt(Cell cell) {
  board_.showTarget(cell);
  // Seen from the far side of the map, the marker lies beyond the screen's edge.
  edgeArrow_.remove();
  const float away = board_.GetXYPixPos(cell).x - board_.GetXYPixPos(roam_.sortie.cell).x;
  if (std::abs(away) <= sys.cx) return;
  const float side = away > 0 ? 1 : -1;
  edgeArrow_ =
      xui.addSprite(panel_.topNode, "arrow.png", sys.center + Vec2{side * (sys.cx - 50), 0});
  edgeArrow_->setKey("edgeArrow");
  edgeArrow_->setRotation(side * 90);
  edgeArrow_->runAction(act::repeatForever(
      act::sequence({act::moveBy(0.5, {side * 16, 0}), act::moveBy(0.5, {-side * 16, 0})})));
}

void MapTutorial::sayOnce(bool& wasSaid, const std::string& text) {
  if (std::exchange(wasSaid, true)) return;
  wizard_mgr.showDialogue(text);
  wizard_mgr.setDialoguePos(kDialogueHeight);
}

void MapTutorial::showHand(Vec2 offset, const std::string& text) {
  Node& hand = veskPublic.cre_hand(panel_.topNode, sys.center + offset);
  handwalkNum_ = hand;
  Node& plate = xui.addSpr9(hand, "map_plate.png", {}, {-10, 60});
  Text& label = xui.addLabel(plate, text, colors::title, 20);
  plate.setSize({label.width() + 36, plate.height()});
  label.setPosition(plate.size().center());
}

bool MapTutorial::wizardIsClose() {
  if (!isGuiding() || holdsTutorialPlaces(playerData)) return true;
  veskPublic.showTips(words.OccupyAllPort);
  return false;
}

void MapTutorial::forceDelivery() {
  // The mask leaves nothing but the button to tap, so it needs the button.
  if (roam_.sortie.map().MapId != kTransferMap || !isTransferKnown(playerData)) return;
  wizard_mgr.showDialogue(words.ForceDelivery);
  beginTransferLesson(playerData, roam_.sortie);
  panel_.calcMap();
  bus.fire<Vesk_Events::wizardMask>({panel_.transferBtn});
}

}  // namespace vesk
