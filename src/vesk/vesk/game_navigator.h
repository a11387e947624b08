/*
 * Declares the navigator that reaches into the game for every screen it opens. It holds nothing
 * but a reference, so the game must outlive it.
 */
#pragma once

#include "vesk/vesk_public/navigator.h"

namespace vesk {

class Game;

// The one place that knows every feature's screen.
class GameNavigator final : public Navigator {
 public:
  explicit GameNavigator(Game& game) : game_(game) {}

  void openLogin() override;
  void openCrawl() override;
  Handle<> openCity() override;
  Handle<> openBasic() override;
  // A default argument is picked by the static type, so this one repeats the base's to keep both
  // ways of calling alike.
  Handle<> openBlackshop(Then tTypeShop = {}) override;
  Handle<> openTechnology() override;
  Handle<> openArmy() override;
  Handle<> openCaptain() override;
  Handle<> openCastle() override;
  void openTalenttrees(Then onClosed) override;
  void openArena(Then onClosed) override;
  void openMap(int mapId) override;
  void EnterBattle(Node& parent, const Encounter& encounter) override;
  void EnterPvpBattle(Node& parent, const ArenaTeam& own, const ArenaTeam& rival) override;
  void share() override;

 private:
  Game& game_;
};

}  // namespace vesk
