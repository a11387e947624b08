#include "support/newcomer.h"

#include <stdexcept>

#include "vesk/roam/roam_controller.h"

namespace vesk::test {
namespace {

constexpr double kGlance = 0.6;  // outlasts a slide, a glide and the map's lock
constexpr int kPatience = 200;   // glances
constexpr int kMostMoves = 400;

}  // namespace

void Newcomer::playTutorial(const std::function<void()>& beforeMove) {
  const double frameSeconds = std::exchange(driver_.frameSeconds, kGlance / 6);
  for (int moves = 0, waited = 0; !isOutOnNextSortie(); driver_.advance(kGlance)) {
    if (beforeMove) beforeMove();
    const bool hasMoved = move();
    moves += hasMoved;
    waited = hasMoved ? 0 : waited + 1;
    if (waited > kPatience || moves > kMostMoves) {
      std::string message = "the newcomer is stranded at:";
      for (const std::string& text : driver_.texts()) message += " [" + text + "]";
      throw std::runtime_error(message);
    }
  }
  driver_.frameSeconds = frameSeconds;
}

bool Newcomer::isOutOnNextSortie() {
  const Game& game = driver_.game();
  return driver_.findKey("map") && game.roam->sortie.map().MapId > 1 && !game.roam->isMoveLock();
}

bool Newcomer::move() {
  const Words& words = driver_.game().tables.words;
  if (driver_.findKey("launcher") || driver_.findKey("popup")) return false;
  if (driver_.findKey("crawlEnd")) {
    driver_.tapKey("crawlEnd");
    return true;
  }
  if (tapFirstOf(
          {&words.StartTheJourney, &words.OpenPower, &words.OpenRobot, &words.IntoTheNewChapter})) {
    return true;
  }
  for (const char* key : {"place", "battlePrompt", "victory", "story", "result", "defeat"}) {
    if (Node* page = driver_.findKey(key)) {
      return tapFirstOf({&words.Enter, &words.Battle, &words.Confirm, &words.Exit}, page);
    }
  }
  if (driver_.findKey("battle")) return false;
  if (driver_.findKey("map")) return walkToMarker();

  // A list does not scroll during the guide, so what is out of sight is of no use.
  Node* target = driver_.findKey("glare");
  // The robot's last words send him to the fortress, and are not repeated after a restart.
  if (!target && driver_.game().wizard_mgr.isEnd) target = driver_.findKey("cityleftBtn");
  if (target) driver_.tap(target->worldBox().center());
  return target != nullptr;
}

bool Newcomer::tapFirstOf(std::initializer_list<const std::string*> captions, Node* under) {
  for (const std::string* caption : captions) {
    Label* label = driver_.findText(*caption, under);
    if (label && dynamic_cast<MyBtnClass*>(label->parent())) {
      driver_.tap(*label);
      return true;
    }
  }
  return false;
}

bool Newcomer::walkToMarker() {
  const auto markers = driver_.findFrames("wizard_target.png");
  if (markers.empty()) return false;
  const Node* goal = markers[0];
  const Rect screen{{}, driver_.game().sys.size};
  if (!screen.contains(goal->worldBox().center())) goal = driver_.findKey("edgeArrow");
  if (!goal) return false;
  const Vec2 way = goal->worldBox().center() - driver_.byKey("squad").worldBox().center();
  // Up and down first, as the hands teach. From the marker itself he steps off onto open ground,
  // to come back.
  const Vec2 heading = std::abs(way.y) > 20   ? Vec2{0, way.y > 0 ? 1 : -1}
                       : std::abs(way.x) > 20 ? Vec2{way.x > 0 ? 1 : -1, 0}
                                              : wayOff();
  driver_.tap(driver_.game().sys.center + heading * 100);
  return true;
}

Vec2 Newcomer::wayOff() {
  const SortieModel& sortie = driver_.game().roam->sortie;
  for (const Vec2 heading : {Vec2{0, 1}, Vec2{0, -1}, Vec2{-1, 0}, Vec2{1, 0}}) {
    // The screen's y points up, the map's rows down.
    const Cell next{sortie.cell.x + static_cast<int>(heading.x),
                    sortie.cell.y - static_cast<int>(heading.y)};
    if (sortie.map().contains(next) && !sortie.map().portAt(next)) return heading;
  }
  return {0, 1};
}

}  // namespace vesk::test
