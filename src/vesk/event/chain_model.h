#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vesk/roam/sortie_model.h"

namespace vesk {

class HonorModel;
class Random;
struct ItemConf;

// Throws std::out_of_range, with the complaint and the id, for an item that the table lacks.
const ItemConf& itemOfMap(const PlayerData& playerData, const Id& id,
                          std::string_view complaint = "not have this item ");

// Where the gate of a map takes the squad.
enum class Onward {
  NoFurtherMap,
  Stay,     // the gate's items are not held
  NextMap,  // one that was reached before
  Hub,      // from where the next sortie goes to the new map
};

// The event chain of the place that was entered last. Its position is not saved: after a restart
// the place is entered afresh.
class ChainModel {
 public:
  ChainModel(PlayerData& playerData, SortieModel& sortie, HonorModel& honors)
      : playerData_(playerData), sortie_(sortie), honors_(honors) {}

  void enter(const PortRecord& port);
  const PortRecord& port() const { return *port_; }

  bool isBattleWon = false;
  std::vector<Id> nowBattleMonsters;  // fought since the entry
  // What the chain's battles cost, as each closed, until a victory screen takes it. A refill later
  // in the chain gives the soldiers back but does not undo the loss.
  UnitStacks losses;
  // A battle has ended and saved its survivors. A defeat stays and settles the chain; a victory
  // stays unless a restart would run the chain again.
  void noteBattle(const UnitStacks& fallen, bool isLost);
  // The file refused a step of the chain (an arrival that started it, a battle's close, a tap
  // that went on), and memory holds what the file does: the chain is cut off as by a restart, and
  // its losses since they were last kept are not counted, as the troops come back.
  void cutOff();

  // Runs the records that need no screen, from `id` on, and gives the first that needs one, or the
  // end. Null when the chain is broken.
  const EventRecord* advance(std::string_view id);
  // Chooses one variant of a battle, for its prompt and for the fight. Gives its text.
  std::string drawVariant(const EventRecord& battle, Random& random);

  // Notes a reward that has gone into the bag. A restart before `settle` takes it back, if the
  // place is then entered afresh and would give it a second time.
  void noteReward(const Id& item, Count count);
  // The chain has ended, or is given up: its rewards stay, and what its battles cost.
  void settle();

  // Whether the end of the chain takes the squad through the gate.
  bool leadsOnward() const;
  // Ends the sortie when the squad goes.
  Onward ToOtherMap();
  // The maps that a transfer station offers, highest first.
  std::vector<const MapRecord*> destinations() const;
  void travelTo(int mapId);

 private:
  void occupy();
  bool isGateOpen() const;
  // The survivors become the troops that a restart gives back, and the fallen count for their
  // honor: from now on no restart brings them back.
  void keepLosses(bool isRecordChanged = false);

  PlayerData& playerData_;
  SortieModel& sortie_;
  HonorModel& honors_;
  const PortRecord* port_ = nullptr;
  bool wouldRunAgain_ = false;  // after a restart
};

}  // namespace vesk
