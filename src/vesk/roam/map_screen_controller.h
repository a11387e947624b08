/*
 * Holds what one opened map needs: the fog, its picture, the camera, the panel and the tutorial,
 * all working on the sortie that Roam owns. The lock stops taps, pans and zooms, while the two
 * flags at the end guard the bag, the transfer and the undo.
 */
#pragma once

#include "vesk/roam/board_view.h"
#include "vesk/roam/camera_view.h"
#include "vesk/roam/fog_model.h"
#include "vesk/roam/panel_view.h"
#include "vesk/roam/roam_controller.h"
#include "vesk/roam/tutorial_controller.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {

// One opening of a map: the squad's steps, what it meets, and its ways out.
class MapScreen : public Screen {
 public:
  MapScreen(const Context& context, Roam& roam);

  bool isMoveLock() const { return isMoveLock_; }
  void lock();
  void unlockSoon();

  PortState isShowPort(const PortRecord& port);
  void deliveryToPort(Cell cell);
  void ToTransferUpd();

 private:
  // Step may enter the place it reaches, Resumed picks up a stored position and skips the start
  // place, and Teleport enters none.
  enum class Arrival { Step, Resumed, Teleport };

  void unlock();
  void DrawPlaces();
  void RegisterEventListen();

  void ClickMap(Vec2 offset);
  void step(Cell direction);
  void moveSquad(Cell cell, Arrival how);
  void arrive(Arrival how);
  void centerSquad();
  bool squadToSaved();  // whether the squad went back
  void UpdateFog(Cell cell);
  PortEntry RoamPort(Arrival how);

  void openItemBank();
  void transfer();

  void EventEnd(const payload::ChainEnd& end);
  void UpdateMap(const payload::Place& place);
  void reveal(const PortRecord& port, const Id& cause);
  void shineToPort(const Id& code);
  void teachTransferWhenIdle();

  Roam& roam_;
  // Members are initialised in this order: the map comes from the sortie, and the fog and the
  // board need the map. Moving a line up would read an unset reference.
  SortieModel& sortie_ = roam_.sortie;
  const MapRecord& map_ = sortie_.map();
  FogModel fog_;
  Board board_;
  Node& squad_;
  MapCamera camera_;
  MapPanel panel_;
  MapTutorial tutorial_;
  IdMap<Handle<>> towerTimers_;
  bool isMoveLock_ = true;
  bool isArriving_ = true;  // the squad's cell has yet to be processed
  // Set when a paid transfer is kept and not cleared again; the map closes soon after.
  bool isToTransfer_ = false;
};

}  // namespace vesk
