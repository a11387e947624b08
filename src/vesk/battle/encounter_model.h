#pragma once

#include <functional>
#include <optional>
#include <string>

#include "vesk/playerdata/player_record.h"

namespace vesk {

class Random;
struct MapRecord;

// The developer panel's battle: these stacks against that many soldiers. It saves nothing, and its
// screen stays until it is touched.
struct BattleTestData {
  int monsterNum = 0;
  UnitStacks members;
};

struct BattleResult {
  enum class Kind { battleSucc, battleFail, NoSuchMonster };

  Kind kind{};
  Id monsterid;       // the variant that was chosen
  UnitStacks losses;  // the soldiers that each stack lost
};

// A battle against a monster of a map, for Navigator::EnterBattle.
struct Encounter {
  const MapRecord& map;
  std::string monsterid;            // one id, or several joined by "/p"
  std::optional<int> monsteridx{};  // which of them, from 1; without it any
  // Called once, when the losses are saved, the screen has gone and the map's music is back. For
  // an id that names no monster that is at once, and no screen is shown.
  std::function<void(const BattleResult&)> onEnd{};
  // Called after `onEnd` when the file refused the close and memory went back to it: the battle
  // did not happen, and what `onEnd` opened closes again.
  std::function<void()> onUndone{};
  std::optional<BattleTestData> testData{};

  // "" for an index beyond the list.
  Id chooseMonster(Random& random) const;
};

}  // namespace vesk
