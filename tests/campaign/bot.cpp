/*
 * Runs the bot's main loop and finds its way between screens. playUntil alternates work at the
 * base with a sortie and, when no target is worth one, lets the clock run while the mines fill.
 * Taps on buttons go through push, which first clears the popups in the way, or open, which also
 * gives the next screen a second to appear. section_ remembers the hub button last followed, so
 * goTo can return at once when that screen is still open. waited_ grows here and drops to zero
 * when a sortie takes a new place.
 */
#include "bot.h"

#include <fmt/core.h>

#include <cstdlib>

#include "code/client/client.h"
#include "support/newcomer.h"
#include "vesk/city/mining_model.h"
#include "vesk/roam/roam_controller.h"

namespace vesk::test {
namespace {

constexpr double kLongestAbsence = kDay / 3;
// Measured against waited_, so time spent playing does not count towards it.
constexpr double kPatience = 10 * kDay;
constexpr int kMostRounds = 1000;

}  // namespace

Bot::Bot(std::uint64_t seed) : Driver({.seed = seed}) {
  frameSeconds = 0.5;
}

bool Bot::hasWon() {
  // A place without a boss passes the test below, so only unbeaten bosses hold up the win.
  const MapRecord& last = tables().maps.at(kLastMap);
  return save().player.mapid == kLastMap &&
         std::ranges::all_of(last.port, [&](const PortRecord& port) {
           return save().isPlaceOccupied(kLastMap, port.id) || !bossOf(last, port);
         });
}

void Bot::playTutorial() {
  UnixTime began = clock.now();
  start();
  Newcomer(*this).playTutorial();
  record(chapters[1], began);
  // Restarts the count: the scripted part belongs to chapter 1, the exploration after it to
  // chapter 2.
  began = clock.now();
  explore();
  record(chapters[2], began);
}

void Bot::playUntil(const std::function<bool()>& isDone) {
  for (int round = 0; !isDone(); ++round) {
    if (round == kMostRounds || waited_ > kPatience) {
      throw std::runtime_error(fmt::format("stuck on map {}", map().MapId));
    }
    // Fetched before the sortie, which may end on the next planet; the time still belongs to the
    // planet it began on.
    Chapter& chapter = chapters[map().MapId];
    const UnixTime began = clock.now();
    tendBase();
    const bool canGo = chooseTarget(Routes(save(), map(), *map().cellOf("S")), true);
    if (canGo) sortie();
    record(chapter, began);
    // Comes after record, so that the wait does not count as play time.
    if (!canGo) waitForMines();
  }
}

void Bot::record(Chapter& chapter, UnixTime since) {
  // Play time adds up over the calls, while the squad, rank and power below are overwritten, so
  // the last call decides them.
  chapter.playSeconds += static_cast<double>(clock.now() - since);
  chapter.squad = fullSquad(save(), squadUnits());
  UnitStacks stacks;
  for (const BattleUnit& unit : chapter.squad) stacks.push_back(unit.Hero);
  chapter.arenaRank = client().info.get_PlayerInfo_Rank();
  chapter.power = calcPower(tables(), stacks);
}

void Bot::waitForMines() {
  goToHub();
  const auto toFull = MiningModel(game().playerData, game().sys).secondsToFull();
  // A missing value counts as 0 and still waits Sys::TowerTIME; mines that need 20 h get 8 h.
  const double seconds = std::clamp<double>(toFull.value_or(0), Sys::TowerTIME, kLongestAbsence);
  note(fmt::format("waits {:.1f} h", seconds / 3600));
  clock.advance(seconds);
  waited_ += seconds;
  isTowerDue_ = true;
  Chapter& chapter = chapters[map().MapId];
  chapter.waitSeconds += seconds;
  // Takes the running sum: two waits of 8 h with no new place between them make 16 h.
  chapter.longestWait = std::max(chapter.longestWait, waited_);
}

void Bot::note(const std::string& what) {
  if (!std::getenv("VESK_BOT_DIARY")) return;
  std::string state;
  for (const char* id : {"money", "crystal", "gas", "diamond", "stargem"}) {
    state += fmt::format(" {}{}", save().getItemNum(id), id[0]);
  }
  for (const Id& unit : squadUnits()) {
    state += fmt::format(" {} {}/{}", unit, save().troopCount(unit), save().unitCapacity(unit));
  }
  fmt::print("map {}: {:<44}{}\n", map().MapId, what, state);
}

// Far quicker than a search of the whole scene.
Node* Bot::shown(std::string_view key) {
  SharedLayers& ui = game().ui;
  // Only direct children of these layers are compared. The roam's base node is null while no
  // planet is open.
  for (Node* layer : std::initializer_list<Node*>{&ui.Animation, &ui.wizard, &ui.fg, &ui.cg, &ui.bg,
                                                  game().roam->m_BaseNode()}) {
    if (!layer) continue;
    for (const auto& child : layer->children()) {
      if (child->key() == key && !child->wasRemoved()) return child.get();
    }
  }
  return nullptr;
}

bool Bot::dismissPopup() {
  if (shown("popup") || shown("notice")) {
    tap(game().sys.center);
  } else if (Node* visitor = shown("randomEvent")) {
    // A visitor is turned away if it can be, and accepted only when it offers no refusal.
    Node* refusal = findKey("cancel", visitor);
    tap(refusal ? *refusal : byKey("confirm", visitor));
  } else {
    return false;
  }
  return true;
}

void Bot::push(std::string_view key) {
  for (int popups = 0; popups < 20 && dismissPopup();) ++popups;
  tapKey(key);
}

void Bot::open(std::string_view key) {
  push(key);
  advance(1);
}

void Bot::awaitBattleEnd() {
  const double pace = std::exchange(frameSeconds, 3);
  // The handle turns empty once the battle's node is gone, which is what the wait below looks for.
  const Handle<> battle = byKey("battle");
  if (!advanceUntil([&] { return !battle; }, 400)) byKey("the battle's end");
  frameSeconds = pace;
}

void Bot::goToHub() {
  for (int tries = 0; !shown("hub"); ++tries) {
    if (tries == 5) byKey("hub");
    // The order matters: the first of these found on the screen is pressed, and with none there
    // the bot waits a second.
    constexpr const char* kWaysBack[] = {"back", "miningUIClose", "basicCloseBtn", "armyuiCloseBtn",
                                         "close"};
    const auto way = std::ranges::find_if(kWaysBack, [&](auto key) { return findKey(key); });
    way == std::end(kWaysBack) ? advance(1) : open(*way);
  }
  section_.clear();
}

void Bot::goTo(const std::string& hubButton) {
  if (section_ == hubButton) return;
  goToHub();
  // A visitor may call just as the finger comes down.
  for (int tries = 0; tries < 3 && shown("hub"); ++tries) open(hubButton);
  section_ = hubButton;
}

}  // namespace vesk::test
