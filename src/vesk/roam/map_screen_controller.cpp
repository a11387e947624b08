/*
 * Runs the map from tap to arrival. A tap becomes a step, which opens the fog in memory, moves the
 * squad and, when the move ends, stores fog and position together with what the place does. Input
 * is locked from the start of a move until its outcome is known, and it stays locked while an
 * entered place has something open. Results of places come back as events, which redraw the places
 * and may reveal others. An undo event sets the drawing back to the save.
 */
#include "vesk/roam/map_screen_controller.h"

#include "vesk/castle/honor_model.h"
#include "vesk/roam/item_bank_view.h"
#include "vesk/roam/transfer_model.h"
#include "vesk/wizard/wizard_controller.h"

namespace vesk {
namespace {

constexpr double kStepTime = 0.1;
constexpr double kPause = 0.5;
constexpr int kUnlockTag = 1;
constexpr char kSecondLessonPlace[] = "E17";

// The quarter of the screen that was tapped; the diagonals count as up and down.
Cell directionOf(Vec2 offset) {
  // Rows count downwards while the screen's y grows upwards, hence the turned sign. An offset of
  // (30,-30) is a tie, so it goes to the vertical and gives {0, 1}, one row down.
  if (std::abs(offset.x) > std::abs(offset.y)) return {offset.x > 0 ? 1 : -1, 0};
  return {0, offset.y >= 0 ? -1 : 1};
}

}  // namespace

MapScreen::MapScreen(const Context& context, Roam& roam)
    : Screen(context),
      roam_(roam),
      fog_(playerData, roam.honors, map_, sortie_.cell),
      board_(context, root, map_),
      squad_(board_.addSquad(sortie_.cell)),
      camera_(board_.layer, sys.center),
      panel_(
          context, root, sortie_, fog_, [this] { openItemBank(); }, [this] { transfer(); }),
      tutorial_(context, roam, board_, panel_) {
  root.setKey("map");
  Sprite& space = xui.addSprite(root, "map_space.png", sys.center);
  space.setScale(std::max(1.f, sys.height / space.height()));
  space.setLocalOrder(-1);
  DrawPlaces();
  board_.showFog(fog_);
  board_.starAction();
  ToTransferUpd();
  camera_.watch(root, isMoveLock_, [this](Vec2 offset) { ClickMap(offset); });
  RegisterEventListen();
  unlockSoon();

  // Delayed, so the first arrival is handled after the constructor is done. Until then isArriving_
  // keeps the bag and the transfer shut.
  squad_.runAction(act::after(0, [this] {
    isArriving_ = false;
    centerSquad();
    if (sortie_.isResumed()) arrive(Arrival::Resumed);
  }));
  tutorial_.begin();
}

void MapScreen::lock() {
  // A pending unlockSoon() has to go, or its timer would open this newer lock too early.
  root.stopAction(kUnlockTag);
  isMoveLock_ = true;
}

void MapScreen::unlock() {
  root.stopAction(kUnlockTag);
  isMoveLock_ = false;
}

void MapScreen::unlockSoon() {
  root.stopAction(kUnlockTag);
  root.runAction(act::after(kPause, [this] { isMoveLock_ = false; }), kUnlockTag);
}

void MapScreen::DrawPlaces() {
  IdSet drawn;
  for (const auto& row : map_.terrain) {
    for (const Id& code : row) {
      const PortRecord* port = map_.port.find(code);
      // showPlace() covers all the cells of a code, so each code is handled at its first cell and
      // skipped afterwards.
      if (port && drawn.insert(code).second) isShowPort(*port);
    }
  }
}

// Works out a place's state, draws it and returns it, so callers that ask whether a place can be
// passed also refresh it. While a tower wait runs, a timer calls this again at its end. The older
// timer of the same place is removed first, so repeated calls leave one.
PortState MapScreen::isShowPort(const PortRecord& port) {
  const PortState state = sortie_.isShowPort(port);
  board_.showPlace(port, state);
  if (state.towerWait > 0) {
    Handle<>& timer = towerTimers_[port.id];
    timer.remove();
    timer =
        veskPublic.delayTimeCB([this, &port] { isShowPort(port); },
                               {.delay = static_cast<double>(state.towerWait), .parent = &root});
  }
  return state;
}

void MapScreen::ClickMap(Vec2 offset) {
  // With the squad off centre, a tap's direction would say nothing about the squad's neighbours.
  // Such a tap brings the squad back, and input stays locked for 0.5, as long as the glide takes.
  if (camera_.m_CenterFlag) return step(directionOf(offset));
  lock();
  centerSquad();
  unlockSoon();
}

void MapScreen::step(Cell direction) {
  const Cell target{sortie_.cell.x + direction.x, sortie_.cell.y + direction.y};
  if (!map_.contains(target)) return;
  if (const PortRecord* port = map_.portAt(target); port && !isShowPort(*port).isThrough) {
    return veskPublic.showTips(port->desc, 1);
  }
  board_.arrowAction(direction);
  // The target is cleared before the squad sets out, so it walks into open ground. This is in
  // memory until arrive() saves it.
  UpdateFog(target);
  moveSquad(target, Arrival::Step);
  tutorial_.wizard();
}

void MapScreen::deliveryToPort(Cell cell) {
  moveSquad(cell, Arrival::Teleport);
}

void MapScreen::moveSquad(Cell cell, Arrival how) {
  lock();
  // The cell changes at once, but it counts as reached when the action ends. Meanwhile this flag
  // holds off the bag, the transfer and the setting back after an undo.
  isArriving_ = true;
  sortie_.cell = cell;
  squad_.runAction(
      act::sequence({act::moveTo(kStepTime, board_.GetXYPixPos(cell)), act::call([this, how] {
                       isArriving_ = false;
                       centerSquad();
                       if (how == Arrival::Step) sounds.play("walk");
                       if (how == Arrival::Teleport) UpdateFog(sortie_.cell);
                       panel_.calcMap();
                       arrive(how);
                     })}));
}

void MapScreen::centerSquad() {
  camera_.glideTo(board_.GetXYPixPos(sortie_.cell));
  camera_.m_CenterFlag = true;
}

void MapScreen::UpdateFog(Cell cell) {
  fog_.UpdateFog(cell);
  board_.showFog(fog_);
}

// The fog, the position and whatever the place does at once are one transaction.
void MapScreen::arrive(Arrival how) {
  SaveAction action(playerData);
  fog_.save();
  const PortEntry entry = RoamPort(how);
  if (entry == PortEntry::Leave) sortie_.end();
  playerData.sqliteUpdatePlayer();
  // Undone, the squad goes back (see the Undone handler), and the place's screens close theirs.
  playerData.whenKept(
      [this, entry, how] {
        if (entry == PortEntry::Leave) roam_.closeMap();
        // An opened place keeps the lock in both outcomes. After a resumed arrival with nothing to
        // meet, the timer set in the constructor unlocks.
        if (entry == PortEntry::Nothing && how != Arrival::Resumed) unlock();
      },
      [this, entry] {
        // An undone leave unlocks as well, because the map stays open.
        if (entry != PortEntry::Opened) unlock();
      });
}

PortEntry MapScreen::RoamPort(Arrival how) {
  // The cell is recorded before the early returns, so bare ground and teleports are stored too.
  how == Arrival::Resumed ? sortie_.recordCell() : sortie_.recordArrival();
  const PortRecord* port = map_.portAt(sortie_.cell);
  // A teleport does not enter the place it lands on; otherwise a landing on another portal could
  // send the squad on again.
  if (!port || port->type == PortType::Obstacle || how == Arrival::Teleport) {
    return PortEntry::Nothing;
  }
  if (how == Arrival::Resumed && port->type == PortType::Start) return PortEntry::Nothing;

  // What the robot said on the way goes; what it says about this place stays.
  Handle<> earlierDialogue = wizard_mgr.showDialogueNode();
  const PortEntry entry = roam_.EnterPort(*port, root);
  ++sortie_.InPortNum;
  // While the tutorial still holds the squad, leaving is turned into nothing: the map stays open
  // and the earlier dialogue is kept.
  if (entry == PortEntry::Leave && !tutorial_.wizardIsClose()) return PortEntry::Nothing;
  if (entry != PortEntry::Nothing) earlierDialogue.remove();
  return entry;
}

void MapScreen::openItemBank() {
  if (isArriving_ || isToTransfer_) return;
  lock();
  wizard_mgr.hideDialogue();
  // The callback holds `roam` and not this screen, so it does not depend on the screen still being
  // there.
  curItemUI(*this, [&roam = roam_] { roam.unlockSoon(); });
}

void MapScreen::transfer() {
  if (isToTransfer_) return veskPublic.showTips(words.InTransmission);
  if (isArriving_ || !tutorial_.wizardIsClose()) return;
  tutorial_.wizard();
  SaveAction action(playerData);
  const Verdict paid = transferHome(playerData, sortie_, roam_.honors);
  veskPublic.showTips(paid.tip);
  if (!paid) return;
  // Closing waits until the payment is kept. If it is undone, none of this runs and the map stays
  // in play. Once isToTransfer_ is set, further taps on the button just show a tip.
  playerData.whenKept([this] {
    bus.fire<Vesk_Events::wizardClose>({.isEnd = true});
    isToTransfer_ = true;
    ToTransferUpd();
    lock();
    root.runAction(act::after(kPause, [this] { roam_.closeMap(); }));
  });
}

void MapScreen::ToTransferUpd() {
  // Also called after an undo, so the marks fade when the save no longer holds a transfer.
  if (!playerData.player.temp.ToTransfer) return board_.fadeReturnMarks();
  for (const PortRecord& port : map_.port) {
    if (port.type == PortType::ToTransfer) isShowPort(port);
  }
  board_.addReturnMarks(sortie_.returnPoint());
}

void MapScreen::RegisterEventListen() {
  listen<Vesk_Events::EventEnd>(root, [this](const payload::ChainEnd& end) { EventEnd(end); });
  listen<Vesk_Events::UpdateMap>(root, [this](const payload::Place& place) { UpdateMap(place); });
  listen<Vesk_Events::UpdateMapInfo>(root, [this] { panel_.calcMap(); });
  // Memory went back to the file: the squad, the places and the figures are drawn from it again.
  listen<Vesk_Events::Undone>(root, [this] {
    fog_.markUnsaved();
    const bool isStepUndone = squadToSaved();
    DrawPlaces();
    ToTransferUpd();
    panel_.calcMap();
    tutorial_.undone(isStepUndone);
  });
}

// An undone arrival did not happen: the squad stands where the sortie state has it again. A move
// that is under way stores its own cell when it arrives.
bool MapScreen::squadToSaved() {
  if (isArriving_ || isToTransfer_) return false;
  const Cell saved = sortie_.savedCell().value_or(sortie_.startCell());
  if (saved == sortie_.cell) return false;
  sortie_.cell = saved;
  // Placed directly and not through moveSquad(), which would process the cell as a new arrival.
  squad_.setPosition(board_.GetXYPixPos(saved));
  centerSquad();
  return true;
}

void MapScreen::EventEnd(const payload::ChainEnd& end) {
  SaveAction action(playerData);
  const Id& code = end.Port.PortID;
  tutorial_.wizard();
  const bool isWon = end.result == "battleSucc";
  if (isWon) {
    if (tables.mineralConf.contains(code)) roam_.honors.addHonor("Mine", 1);
    roam_.honors.addHonor("War", 1);
  }
  // The place is drawn as taken, and what that opens, once the file has kept it.
  playerData.whenKept([this, code, isWon] {
    bus.fire<Vesk_Events::UpdateMap>({map_.MapId, code});
    const PortRecord* port = map_.port.find(code);
    if (!isWon || !port || port->type == PortType::WOW) return;
    board_.addFire(code);
    if (code == kTransferPlace) tutorial_.forceDelivery();
  });
  sounds.playMusic(map_.music);
  panel_.calcMap();
}

void MapScreen::UpdateMap(const payload::Place& place) {
  const PortRecord* port = map_.port.find(place.PortID);
  if (place.MapID != map_.MapId || !port) return;
  isShowPort(*port);

  // Of several that change at once, the way that has opened is the one to show.
  const PortRecord* candidate = nullptr;
  bool areConditionsMet = true;
  for (const Id& code : port->relevantPorts) {
    const PortRecord& related = map_.port.at(code);
    // Has to be read before isShowPort(), which redraws the place and so changes the answer.
    const bool wasVisible = board_.isPlaceVisible(code);
    const bool hasChanged = isShowPort(related).isDrawn() != wasVisible;
    // The first changed place is taken, and a changed obstacle replaces it. If a portal and then
    // an obstacle change, the obstacle is shown.
    if (hasChanged && (!candidate || related.type == PortType::Obstacle)) candidate = &related;
    // Gathered over all related places, changed or not. One unmet condition stops the reveal, yet
    // all of them are still redrawn.
    areConditionsMet &= areAllOccupied(playerData, map_.MapId, related.showConditions) &&
                        areAllOccupied(playerData, map_.MapId, related.hideConditions);
  }
  if (candidate && areConditionsMet) reveal(*candidate, port->id);
}

void MapScreen::reveal(const PortRecord& port, const Id& cause) {
  shineToPort(port.id);
  board_.addFire(port.id);
  // A place that has appeared stays as drawn. One that has just been hidden is shown again and
  // fades, so the player sees what went away.
  if (board_.isPlaceVisible(port.id)) return;
  board_.fadeAway(port.id);
  if (port.type == PortType::Obstacle && cause == kSecondLessonPlace) {
    root.runAction(act::after(Board::kFadeTime, [this] { teachTransferWhenIdle(); }));
  }
}

void MapScreen::shineToPort(const Id& code) {
  const auto cell = map_.cellOf(code);
  if (!cell) return;
  camera_.glideTo(board_.GetXYPixPos(*cell));
  // The camera now looks at the place and not at the squad, so the next tap brings the squad back
  // instead of taking a step.
  camera_.m_CenterFlag = false;
  UpdateFog(*cell);
  // Saved here because no arrival follows that would do it.
  fog_.save();
  unlock();
}

// The squad may have walked into something meanwhile, whose screen would cover the button.
void MapScreen::teachTransferWhenIdle() {
  if (!isMoveLock_) return tutorial_.forceDelivery();
  // Asks again on a later update until the lock is open.
  root.runAction(act::after(0, [this] { teachTransferWhenIdle(); }));
}

}  // namespace vesk
