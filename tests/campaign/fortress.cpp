/*
 * Keeps the squad strong between sorties: chooses its units, fills their ranks, climbs the arena
 * and lights talents. What to do is read from the models and the save, and the change itself is
 * made by taps. The routines look for something to do before they go to the fortress, so an idle
 * round costs no taps. The arena and the talent tree open from that screen and are left by their
 * back button, which keeps section_ true for the next goTo.
 */
#include <fmt/core.h>

#include "bot.h"
#include "code/client/client.h"
#include "vesk/arena/arena_model.h"
#include "vesk/talenttrees/talent_node_view.h"
#include "vesk/talenttrees/talenttrees_model.h"

namespace vesk::test {
namespace {

constexpr char kFortress[] = "cityleftBtn";
// Unspent points needed before the bot opens the tree; once there, it goes on below this number.
constexpr Count kPointsWorthAVisit = 6;

}  // namespace

std::vector<Id> Bot::squadUnits() {
  std::vector<Id> units;
  for (const UnitStack& stack : save().player.hero.member) units.push_back(stack.id);
  return units;
}

ItemCounts Bot::refillPrice() {
  ItemCounts sum;
  for (const Id& unit : squadUnits()) {
    // Sums the price of filling each unit's free room, item by item, so units that need the same
    // item share one entry.
    for (const RecruitPrice& price : castle().recruitPrices(unit, castle().freeRoom(unit))) {
      sum[price.item] += price.due();
    }
  }
  return sum;
}

void Bot::formSquad() {
  std::vector<Id> units;
  // Holds what the choice is made from: the map, the number of commanders, and each unit with its
  // capacity. While it stays the same, the costly search below is skipped.
  std::string choice = fmt::format("{} {}", map().MapId, save().commander.size());
  for (const UnitType* unit : castle().units()) {
    units.push_back(unit->id);
    choice += fmt::format(" {} {}", unit->id, save().unitCapacity(unit->id));
  }
  if (std::exchange(squadChosenFor_, choice) == choice) return;

  const std::vector<Id> best = bestUnits(save(), units, map());
  // Units leave before others join, so that there is room for them. From A and B to B and C, the
  // first pass taps A and the second taps C.
  for (const bool joins : {false, true}) {
    for (const Id& unit : units) {
      if (castle().isInSquad(unit) == joins || (std::ranges::count(best, unit) > 0) != joins)
        continue;
      goTo(kFortress);
      push("squad" + unit);
    }
  }
}

void Bot::recruit() {
  // Diamonds are spent only when the goods they save are worth more than twice as much.
  if (worth(refillPrice()) > 2 * CastleModel::kRefillDiamonds &&
      spareDiamonds() >= CastleModel::kRefillDiamonds) {
    goTo(kFortress);
    push("refill");
  }
  for (const Id& unit : squadUnits()) {
    if (castle().affordableRecruits(unit) == 0) continue;
    goTo(kFortress);
    push("recruit" + unit);
    const Rect slider = byKey("slider").worldBox();
    // The right end of the slider asks for the largest number.
    tap({slider.maxX(), slider.center().y});
    push("buy");
    if (findKey("buy")) push("buy");  // the slider has gone back to what can be paid
  }
}

// Until the cool-down, or a defeat; after that it comes back once the squad has grown.
void Bot::climbArena() {
  const ArenaModel arena(game().playerData);
  const auto isWorthIt = [&] {
    // After a defeat at power 1000 the squad must exceed 1250 to try again. At rank 1 there is
    // nobody left to challenge.
    return !arena.isCoolingDown() && arena.ownPower() > powerAtArenaDefeat_ * 5 / 4 &&
           client().info.get_PlayerInfo_Rank() > 1;
  };
  if (!castle().isShowtalenttrees() || !isWorthIt()) return;
  goTo(kFortress);
  open("castleArena");
  while (isWorthIt()) {
    // A defeat raises the bar to the present power, which ends the loop; a win leaves the bar
    // alone.
    if (!challengeBestRival()) powerAtArenaDefeat_ = arena.ownPower();
  }
  open("back");
}

bool Bot::challengeBestRival() {
  const PlayerInfo& info = client().info;
  const std::int64_t rank = info.get_PlayerInfo_Rank();
  // From rank 12 the search starts at 7 and moves down the ranking to the first rival that has a
  // button; near the top it starts at 1.
  std::int64_t rival = std::max<std::int64_t>(rank - 5, 1);
  while (rival < rank && !findKey(fmt::format("challenge{}", rival))) ++rival;
  push(fmt::format("challenge{}", rival));
  waitForKey("battle");
  awaitBattleEnd();
  advance(1);
  note(fmt::format("arena: rank {}", info.get_PlayerInfo_Rank()));
  // A smaller number is a better rank.
  return info.get_PlayerInfo_Rank() < rank;
}

// The cheapest of those that help the squad, for as long as the points last.
void Bot::lightTalents() {
  const auto next = [this]() -> std::optional<Vec2> {
    // Built anew on each call, so that a talent just lit is no longer offered.
    const Talenttrees tree(game().playerData);
    const Talenttrees::Entry* best = nullptr;
    for (const Talenttrees::Entry& entry : tree.entries()) {
      if (entry.state != TalentState::Available || entry.conf.totalNum > tree.spar()) continue;
      const bool helps = std::ranges::any_of(squadUnits(), [&](const Id& unit) {
        // A talent helps when its arms type is the pic of a unit in the squad.
        return tables().arms.at(unit).pic == entry.conf.armsType;
      });
      if (helps && (!best || entry.conf.needNum < best->conf.needNum)) best = &entry;
    }
    return best ? std::optional(best->pos) : std::nullopt;
  };
  const Talenttrees tree(game().playerData);
  if (tree.spar() - tree.useSpar() < kPointsWorthAVisit || !next()) return;
  goTo(kFortress);
  open("castleTalenttrees");
  if (!advanceUntil([this] { return !findKey("building"); })) byKey("the built tree");
  while (const std::optional<Vec2> position = next()) {
    lightTalent(*position);
    // The same talent offered again means that the taps did nothing, and the loop would not end.
    if (next() == position) throw std::runtime_error("a talent did not light");
  }
  open("back");
}

void Bot::lightTalent(Vec2 position) {
  const std::vector<Node*> talents =
      findAll([](Node& node) { return dynamic_cast<TalentNode*>(&node); });
  const Node& canvas = *talents.front()->parent();
  const Vec2 center = game().sys.center;
  // Only a touch that begins beside the talents pans, or drops the selection.
  const auto freeSpot = [&] {
    // Starts beside the centre and moves on in small steps until no talent's middle is within 70.
    Vec2 spot = center - Vec2{250, 100};
    const auto covers = [&](Node* node) {
      return (node->toWorld(node->size().center()) - spot).length() < 70;
    };
    while (std::ranges::any_of(talents, covers)) spot = spot + Vec2{10, 7};
    return spot;
  };
  // Clears an earlier selection, so that the two taps at the end start from the same state.
  tap(freeSpot());
  for (int drags = 0; drags < 10 && (canvas.toWorld(position) - center).length() > 200; ++drags) {
    const Vec2 from = freeSpot();
    // Pans by the way from the talent to the centre: one 500 to the right is dragged 500 to the
    // left. The positions are asked again on each turn because the canvas has moved.
    drag(from, from + center - canvas.toWorld(position));
  }
  tap(canvas.toWorld(position));
  tap(canvas.toWorld(position));
}

}  // namespace vesk::test
