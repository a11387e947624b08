#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "vesk/edit/map_records.h"
#include "vesk/playerdata/player_record.h"
#include "vesk/roam/place_state_model.h"

namespace vesk {

class PlayerData;

// The sortie on the map that was opened last. What must outlast a restart is in the player
// record's `temp`.
class SortieModel {
 public:
  enum class Keep { Everything, UndroppableOnly };

  explicit SortieModel(PlayerData& playerData) : playerData_(playerData) {}

  // Puts the squad on its saved cell of this map, or on the start. A resumed sortie gets back the
  // troops that it arrived there with, and returns the rewards of a chain that was cut off.
  void open(const MapRecord& map);
  const MapRecord& map() const { return *map_; }
  bool isResumed() const { return isResumed_; }
  Cell startCell() const;
  // The cell that the sortie state holds for this map, if any.
  std::optional<Cell> savedCell() const;
  // The source of the item changes made here: "map2".
  std::string itemSource() const;

  Cell cell;          // the squad's
  int InPortNum = 0;  // place entries since the opening
  // The squad as the panel last listed it: after a fight, the counts before it.
  UnitStacks heros;
  // The soldiers lost in battles since the troops were last kept, which count for their honor once
  // they are kept; none when no battle was fought. A rewind gives them back and forgets them.
  std::optional<Count> unkeptLosses;

  // Writes the map and the cell into the sortie state, in memory.
  void recordCell();
  // And the troops, as a resumed sortie will find them.
  void recordArrival();
  // Makes the troops as they are now the ones that a resumed sortie finds, in memory; with the
  // rows of those that a refused rewind gave back.
  void keepTroops();
  // Copies the troop counts into the squad's entries.
  void refreshSquad();

  // Places.
  PortState isShowPort(const PortRecord& port);
  bool isOccupied(std::string_view code) const;
  int completionPercent() const;
  // Closes a mine or a supply station for this sortie, and starts the wait of a wandering monster
  // or a tower. Saves the player record.
  void markUsed(const PortRecord& port);
  // The variant, from 1, that the place's battle prompt showed last in this run.
  std::optional<int>& monsteridx(const PortRecord& port);

  // The sortie bag and the inventory together.
  Count held(std::string_view item) const;
  bool holds(const ItemCounts& items) const;

  // The return point, when it is a cell of this map.
  std::optional<Cell> returnPoint() const;
  void setReturnPoint();

  // Moves the bag into the inventory, then empties and saves the sortie state, and the rows of the
  // troops that a refused rewind gave back.
  void end(Keep keep = Keep::Everything);
  // The same, leaving the squad's cell as the return point.
  void endByTransfer();
  // Gives back the troops that the squad arrived with and takes back the rewards of a chain that
  // was cut off, which starts again.
  void rewindToArrival();

 private:
  // Gives the units whose troops it gave back.
  IdSet rewind();
  void storeRewoundTroops();

  PlayerData& playerData_;
  const MapRecord* map_ = nullptr;
  bool isResumed_ = false;
  // Given back in memory by a rewind that the file refused. The file holds them still as the troops
  // at the arrival, until that count is replaced: their rows go with it.
  IdSet unstoredTroops_;
  std::map<std::pair<int, Id>, std::optional<int>> monsteridx_;
};

}  // namespace vesk
