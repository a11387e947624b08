#pragma once

#include "vesk/roam/sortie_model.h"
#include "vesk/vesk_public/context.h"

namespace vesk {

class HonorModel;
class MapScreen;

// What came of entering a place.
enum class PortEntry {
  Nothing,  // the map goes on at once
  Leave,    // the start place
  Opened,   // a screen or a chain has taken over, and unlocks the map when it ends
};

// What the robot has said on the map in this run.
struct MapDialogues {
  bool showIsDialogue = false;
  bool showIsDialogueEnd = false;
};

// The campaign map, as the rest of the game sees it. Whatever acts on the open map does nothing
// while there is none.
class Roam : Context {
 public:
  Roam(const Context& context, HonorModel& honorModel) : Context(context), honors(honorModel) {}

  // Enters the place that the squad stands on. `parent` is the map's base node. It is called inside
  // the arrival's SaveAction, and the player record is saved after it.
  std::function<PortEntry(const PortRecord& port, Node& parent)> EnterPort;

  void Create_Map(int mapId);
  // Takes the map down, and opens the hub unless `Nocity`. Saves nothing: see SortieModel::end.
  void closeMap(bool Nocity = false);
  Node* m_BaseNode() const { return baseNode_.get(); }

  // While it is locked the map ignores touches. Locking cancels a release that is still to come.
  bool isMoveLock() const;
  void lock();
  void unlockSoon();  // in half a second

  // The place's state, which is also applied to its picture.
  PortState isShowPort(const PortRecord& port);
  // Moves the squad without entering the place there, then unlocks the map. A code that no cell
  // holds leaves it where it is.
  void deliveryToPort(std::string_view code);
  // Moves the squad to the return point and uses that up; to the start when it is no cell of this
  // map.
  void returnToTransfer();

  SortieModel sortie{playerData};
  HonorModel& honors;
  MapDialogues dialogues;

 private:
  void init(const MapRecord& map);
  MapScreen* screen() const { return baseNode_ ? screen_ : nullptr; }

  Handle<> loading_;
  Handle<> baseNode_;
  MapScreen* screen_ = nullptr;  // lives as long as the base node
};

}  // namespace vesk
