/*
 * Plays a sortie: leaves the base, visits one place after another and comes home. explore chooses
 * anew before each walk, because the last visit may have changed the squad and the map. walk taps
 * its way cell by cell, and playScreens then answers what opens until the map takes taps again.
 * The Intent passed down tells answerPage whether to accept a page or leave it: Pass on the way,
 * Enter at the target, Jump on a pad or beacon. A null base node of the roam means that the planet
 * has closed.
 */
#include <fmt/core.h>

#include "bot.h"
#include "vesk/roam/roam_controller.h"
#include "vesk/roam/transfer_model.h"

namespace vesk::test {
namespace {

constexpr int kTries = 4;
// Places farther away are weighed only while none of the nearest eight will do.
constexpr std::size_t kPlacesToWeigh = 8;
constexpr double kLeastStrength = 0.55;       // to be left after a fight
constexpr double kLeastFreshStrength = 0.45;  // after the first of a sortie
// Losing a fifth of a full squad weighs as much as 30 steps.
constexpr int kStepsForASquad = 150;          // how far it walks to spare soldiers
constexpr int kLongWalk = 20;

}  // namespace

std::vector<const ItemConf*> Bot::partsOnSale(const PortRecord& port) {
  std::vector<const ItemConf*> parts;
  if (port.type != PortType::Shopplace) return parts;
  const PlaceRow* shop = save().findPlace(map().MapId, port.id);
  for (const auto& [id, amount] : map().event.at(port.nooccupyevent).item) {
    // A shop without a row in the save has sold nothing yet.
    const bool isBought = shop && shop->Other.bought.contains(id);
    if (!isBought && id != "stargem" && id != kTransferDevice)
      parts.push_back(&tables().itemConf.at(id));
  }
  return parts;
}

bool Bot::isWorthVisiting(const PortRecord& port) {
  const int mapId = map().MapId;
  if (port.nooccupyevent.empty() || port.nooccupyevent == "0" ||
      !areAllOccupied(save(), mapId, port.showConditions) ||
      (!port.hideConditions.empty() && areAllOccupied(save(), mapId, port.hideConditions))) {
    return false;
  }
  const bool isNew = !save().isPlaceOccupied(mapId, port.id);
  // Asked before portConditions: a pad is worth taking while they are unmet, as they only hold
  // back the jump in routes.cpp.
  if (port.type == PortType::deliverytoport) return isNew;
  if (!areAllOccupied(save(), mapId, port.portConditions)) return false;
  const bool holdsItems = game().roam->sortie.holds(port.itemConditions);
  switch (port.type) {
    case PortType::WOW:
    case PortType::TransferStation:
    case PortType::tipsplace:
      return false;
    case PortType::Tower:
      return isTowerDue_;
    case PortType::TransferPoint:
      // A point already taken is worth another visit only as the way to the next planet, which the
      // last one does not have.
      return isNew || (holdsItems && mapId < kLastMap);
    default:
      // A shop stays worth a visit after it is taken, for as long as it has parts to sell.
      return holdsItems && (isNew || !partsOnSale(port).empty());
  }
}

// The nearest and cheapest that the squad is sure to take; null when it had better go home.
const PortRecord* Bot::chooseTarget(const Routes& routes, bool isFresh) {
  std::vector<const PortRecord*> places;
  for (const PortRecord& port : map().port) {
    if (routes.cost(port) && isWorthVisiting(port)) places.push_back(&port);
  }
  // The way to the next planet is put off while anything else here is worth a visit.
  if (places.size() > 1 && map().MapId < kLastMap) {
    std::erase_if(places, [](auto* port) { return port->type == PortType::TransferPoint; });
  }
  std::ranges::stable_sort(places, {}, [&](auto* port) { return routes.cost(*port); });

  const BattleSide squad = presentSquad(save());
  // Without soldiers not even a place without a fight is tried.
  if (strengthOf(squad) == 0) return nullptr;
  const PortRecord* best = nullptr;
  double leastCost = 1e9;
  for (std::size_t i = 0; i < places.size() && (i < kPlacesToWeigh || !best); ++i) {
    const PortRecord& port = *places[i];
    const std::vector<const ItemConf*> parts = partsOnSale(port);
    if (!parts.empty() && !game().roam->sortie.holds(parts.front()->consume)) continue;
    Fights fights;
    for (const Step& step : routes.to(port)) {
      const PortRecord* met = map().portAt(step.onto);
      const bool isTaken = met && met->type == PortType::TransferPoint &&
                           save().isPlaceOccupied(map().MapId, met->id);
      // Only wanderers on the way and the target itself are fought, since walk leaves the pages of
      // other places. A transfer point already taken has no fight left.
      if (!met || isTaken || (met != &port && met->type != PortType::WOW)) continue;
      for (auto& fight : fightsOf(map(), *met)) fights.push_back(std::move(fight));
    }
    const auto [wins, strength] = forecast(tables(), squad, fights, kTries);
    // Each of the four tries must be won. A strength of 0.5 is enough for the first target of a
    // sortie but not for a later one.
    const bool isSafe = wins == 1 && strength >= (isFresh ? kLeastFreshStrength : kLeastStrength);
    // A place without fights passes whatever the squad's strength. A bold bot with a fresh squad
    // accepts one win in four.
    if (!fights.empty() && !isSafe && !(isFresh && isBold_ && wins > 0)) continue;
    // A place 12 steps away that leaves 0.8 costs 12 + 150 * 0.2 = 42, so one 40 steps away that
    // leaves a full squad is preferred.
    const double cost = *routes.cost(port) + kStepsForASquad * (1 - strength);
    if (cost < leastCost) std::tie(best, leastCost) = std::pair(&port, cost);
  }
  return best;
}

void Bot::sortie() {
  goTo("cityleftBtn");
  // The next tap leaves the fortress screen, so goTo must not take it for open.
  section_.clear();
  open("castleBattling");
  playScreens(Intent::Pass);
  explore();
}

void Bot::explore() {
  const Roam& roam = *game().roam;
  const MapRecord* planet = &map();
  // map returns another record once the squad has landed on the next planet, which ends the loop.
  for (bool isFresh = true; roam.m_BaseNode() && planet == &map(); isFresh = false) {
    // Worked out again each time, because a place just taken can open a wall or a pad.
    const Routes routes(save(), map(), roam.sortie.cell);
    const PortRecord* target = chooseTarget(routes, isFresh);
    if (!target) break;
    // Has to be read before the walk, which takes the place.
    const bool wasTaken = save().isPlaceOccupied(planet->MapId, target->id);
    if (!walk(routes.to(*target))) break;
    note("visits " + target->id);
    if (target->type == PortType::Tower) {
      isTowerDue_ = false;
    } else if (!wasTaken) {
      // Progress resets the patience that playUntil checks.
      waited_ = 0;
      // Still on the planet and the place is not taken: the same target would be chosen again and
      // again.
      if (roam.m_BaseNode() && !save().isPlaceOccupied(planet->MapId, target->id)) {
        throw std::runtime_error("could not take " + target->id);
      }
    }
  }
  if (roam.m_BaseNode()) goHome();
  goToHub();
}

// Enters the last place. False when the sortie has ended before it.
bool Bot::walk(const std::vector<Step>& steps) {
  const Roam& roam = *game().roam;
  for (const Step& step : steps) {
    if (!roam.m_BaseNode()) return false;
    // Rows count against the screen's y, so the difference is turned round: from row 4 to row 5
    // gives -1.
    const Vec2 heading{step.onto.x - step.from.x, step.from.y - step.onto.y};
    // The first tap only fetches the camera back when it has gone to show something.
    for (int taps = 0; roam.m_BaseNode() && roam.sortie.cell == step.from; ++taps) {
      if (taps == 4) byKey("a way to walk");
      tap(game().sys.center + heading * 100);
      // A step that jumps keeps Jump even when it is the last one. The addresses are compared
      // because only the final step may enter.
      const Intent intent = step.jumps               ? Intent::Jump
                            : &step == &steps.back() ? Intent::Enter
                                                     : Intent::Pass;
      // Read before playScreens, where a jump can move the squad on. Without a move, a page that
      // opens is only left, and the tap is repeated.
      const bool hasMoved = roam.sortie.cell != step.from;
      playScreens(hasMoved ? intent : Intent::Pass);
      if (hasMoved) break;
    }
  }
  return true;
}

void Bot::goHome() {
  const SortieModel& sortie = game().roam->sortie;
  const Routes routes(save(), map(), sortie.cell);
  const PortRecord& start = map().port.at("S");
  // The device is used up first; paying in diamonds needs ten times the price to spare, and either
  // way only a walk of more than 20 steps is worth it.
  const bool hasFare =
      sortie.held(kTransferDevice) > 0 || spareDiamonds() >= 10 * kUrgentTransferDiamonds;
  if (isTransferKnown(save()) && hasFare && routes.cost(start) > kLongWalk) {
    open("transferBtn");
  } else {
    walk(routes.to(start));
  }
  note("is home");
}

// Until the map takes taps again, or has closed.
void Bot::playScreens(Intent intent) {
  const Roam& roam = *game().roam;
  for (int turns = 0; turns < 300; ++turns) {
    // Popups come first, since they lie over the page that has to be answered.
    if (dismissPopup()) continue;
    if (Node* intro = shown("chapter")) {
      Node* button = findText(tables().words.IntoTheNewChapter, intro);
      // The button may not be there yet, so the intro gets two more seconds.
      button ? tap(*button) : advance(2);
    } else if (shown("battle")) {
      watchBattle();
    } else if (answerPage(intent)) {
      continue;
    } else if (shown("wizardMask")) {
      open("transferBtn");
    } else if (shown("hub") || (roam.m_BaseNode() && !roam.isMoveLock())) {
      // Looked for before each return and kept once seen, as the closing words may be gone by the
      // next call.
      hasSeenTheEnd |= findText(tables().words.EndDesc, &game().ui.fg) != nullptr;
      return;
    } else {
      frame();
    }
  }
  byKey("a way on");
}

bool Bot::answerPage(Intent intent) {
  const Words& words = tables().words;
  const bool enters = intent == Intent::Enter;
  // The order is the priority when several pages are open, and one call answers one page. A gate
  // is used only on entering and when it offers the transfer; otherwise it is left.
  const std::pair<const char*, const std::string&> answers[] = {
      {"place", enters ? words.Enter : words.Exit},
      {"battlePrompt", enters ? words.Battle : words.Exit},
      {"victory", words.Confirm},
      {"item", words.Confirm},
      {"story", words.Confirm},
      {"jumpPad", intent == Intent::Jump ? words.Transfer : words.Exit},
      {"gate", enters && findKey("transfer") ? words.Transfer : words.Exit},
      {"shop", words.Exit},
      {"result", words.Exit},
      {"conditions", words.Exit},
      {"destinations", words.Exit},
      {"defeat", words.Exit}};
  for (const auto& [key, answer] : answers) {
    Node* page = shown(key);
    if (!page) continue;
    if (page->key() == "defeat") ++chapters[map().MapId].defeats;
    if (page->key() == "shop") {
      // The list is made once, before the first tap, so buying a part does not disturb the loop.
      // The shop is then left by its exit.
      for (const ItemConf* part : partsOnSale(*map().portAt(game().roam->sortie.cell))) {
        tap(byText(part->name, page));
      }
    }
    const auto isAnswer = [&answer = answer](Node& node) {
      const auto* button = dynamic_cast<MyBtnClass*>(&node);
      return button && button->labName && button->labName->text() == answer;
    };
    // Throws when the page has no button with that label.
    tap(*findAll(isAnswer, page).at(0));
    return true;
  }
  return false;
}

void Bot::watchBattle() {
  Chapter& chapter = chapters[map().MapId];
  // A fire button marks a great fight, whose loss is kept out of the average that the campaign
  // test checks.
  const bool isOrdinary = !findKey("fire", shown("battle"));
  const double before = strengthOf(presentSquad(save()));
  const UnixTime began = clock.now();
  awaitBattleEnd();
  // A share of the full squad, not of what went in: from 0.9 down to 0.82 is a loss of 0.08.
  const double loss = before - strengthOf(presentSquad(save()));
  ++chapter.battles;
  if (isOrdinary) chapter.ordinaryLosses.push_back(loss);
  note(fmt::format("  {} {} fight, {} s, loses {:.0f} %",
                   map().portAt(game().roam->sortie.cell)->id, isOrdinary ? "ordinary" : "great",
                   clock.now() - began, loss * 100));
}

}  // namespace vesk::test
