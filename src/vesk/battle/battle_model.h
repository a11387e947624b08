#pragma once

#include <optional>

#include "vesk/battle/combat_model.h"

namespace vesk {

// A battle in time: every living unit casts and attacks on its own two timers until a side is
// beaten. The timers fire in the order in which they fall due, so the sides and the seed alone
// decide the outcome, whether it is watched at any frame rate or fought at once:
//
//   Battle battle(squadSide(playerData, random), monsterSide(tables, record), random.next());
//   const bool isWin = battle.fight();
class Battle final : public Combat {
 public:
  // Healers can outlast each other for ever. A battle that is still open by now is lost.
  static constexpr double kLongestSeconds = 300;

  // The listener is first told something by `advance`.
  Battle(BattleSide own, BattleSide enemy, std::uint64_t seed, BattleListener* listener = nullptr);

  void advance(double seconds);
  // To the end. True for a win.
  bool fight();
  // Nothing while the battle is open. Once it is decided nothing in it changes any more.
  std::optional<bool> isWin() const { return isWin_; }

 private:
  struct Due {
    BattleUnit* unit = nullptr;
    BattleTimer* timer = nullptr;
    Buff* buff = nullptr;
  };

  template <class Visit>
  void forEachRunning(Visit visit);
  Due nextDue();
  void pass(Micros time);
  void act(BattleUnit& unit, BattleTimer& timer);
  bool isBeaten(Camp camp) const;
  void decide();
  void decide(bool isWin);

  double elapsed_ = 0;
  std::optional<bool> isWin_;
};

}  // namespace vesk
