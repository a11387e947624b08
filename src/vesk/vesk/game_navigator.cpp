/*
 * Carries out requests to open a screen by handing each to the feature that builds it, with what
 * that feature needs from the game: the shared context, the honors, the online client or a
 * callback. Most openers are a single call, while the city and the map also swap picture sheets on
 * the way. The online, city and roam modules are made in Game::init, so the openers that go
 * through them need it to have run.
 */
#include "vesk/vesk/game_navigator.h"

#include "vesk/arena/arena_controller.h"
#include "vesk/army/army_view.h"
#include "vesk/basic/basic_view.h"
#include "vesk/battle/battle_view.h"
#include "vesk/blackshop/blackshop_view.h"
#include "vesk/captain/captain_view.h"
#include "vesk/castle/castle_view.h"
#include "vesk/city/city_controller.h"
#include "vesk/pvp/pvp_battle_view.h"
#include "vesk/roam/roam_controller.h"
#include "vesk/talenttrees/talenttrees_view.h"
#include "vesk/technology/technology_view.h"
#include "vesk/vesk/game.h"
#include "vesk/vesk/online.h"
#include "vesk/wizard/crawl_view.h"

namespace vesk {

void GameNavigator::openLogin() {
  game_.online->login.create_Login_Scene_M();
}

void GameNavigator::openCrawl() {
  creTypeDescription(game_.context);
}

Handle<> GameNavigator::openCity() {
  Handle<> hub = game_.city->createUI();
  // Releases the launcher's and the planets' sheets, the counterpart of leaveBase() in openMap().
  game_.enterBase();
  return hub;
}

Handle<> GameNavigator::openBasic() {
  // The qualifier is needed: a plain openBasic would find this method first and hide the free
  // function of that name. The same holds for the other calls written with vesk:: below.
  return vesk::openBasic(game_.context);
}

Handle<> GameNavigator::openBlackshop(Then tTypeShop) {
  return vesk::openBlackshop(game_.context, std::move(tTypeShop));
}

Handle<> GameNavigator::openTechnology() {
  return vesk::openTechnology(game_.context);
}

Handle<> GameNavigator::openArmy() {
  return vesk::openArmy(game_.context);
}

Handle<> GameNavigator::openCaptain() {
  return vesk::openCaptain(game_.context);
}

Handle<> GameNavigator::openCastle() {
  return vesk::openCastle(game_.context, game_.honors);
}

void GameNavigator::openTalenttrees(Then onClosed) {
  vesk::openTalenttrees(game_.context, std::move(onClosed));
}

void GameNavigator::openArena(Then onClosed) {
  vesk::openArena(game_.context, game_.online->client, std::move(onClosed));
}

void GameNavigator::openMap(int mapId) {
  // The base's own sheet goes before the map is built, so that its pictures and the planets' are
  // not held together.
  game_.leaveBase();
  game_.roam->Create_Map(mapId);
}

void GameNavigator::EnterBattle(Node& parent, const Encounter& encounter) {
  vesk::EnterBattle(game_.context, parent, encounter);
}

void GameNavigator::EnterPvpBattle(Node& parent, const ArenaTeam& own, const ArenaTeam& rival) {
  vesk::EnterPvpBattle(game_.context, parent, own, rival);
}

void GameNavigator::share() {
  game_.city->share();
}

}  // namespace vesk
