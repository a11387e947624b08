#include "vesk/vesk/game_navigator.h"

#include "vesk/vesk/game.h"
#include "vesk/vesk/online.h"

namespace vesk {

Handle<> GameNavigator::unwired(std::string_view screen) const {
  game_.log.print("no screen: {}", screen);
  return {};
}

void GameNavigator::openLogin() {
  game_.online->login.create_Login_Scene_M();
}

void GameNavigator::openCrawl() {
  unwired("crawl");
}

Handle<> GameNavigator::openCity() {
  return unwired("city");
}

Handle<> GameNavigator::openBasic() {
  return unwired("basic");
}

Handle<> GameNavigator::openBlackshop(Then) {
  return unwired("blackshop");
}

Handle<> GameNavigator::openTechnology() {
  return unwired("technology");
}

Handle<> GameNavigator::openArmy() {
  return unwired("army");
}

Handle<> GameNavigator::openCaptain() {
  return unwired("captain");
}

Handle<> GameNavigator::openCastle() {
  return unwired("castle");
}

void GameNavigator::openTalenttrees(Then) {
  unwired("talenttrees");
}

void GameNavigator::openArena(Then) {
  unwired("arena");
}

void GameNavigator::openMap(int) {
  unwired("map");
}

void GameNavigator::share() {
  unwired("share");
}

}  // namespace vesk
