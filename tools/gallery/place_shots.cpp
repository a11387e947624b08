/*
 * Stages places and events by searching the campaign's tables for the record that fills a screen
 * most, so most shots name no ids and follow the tables when those change. fullest walks the event
 * chains of the places and lets a caller's score pick the winner; place, ambush and event build on
 * it. They form a squad and open the winning map before they enter the place, step onto it or
 * start its event.
 */
#include <algorithm>
#include <array>
#include <stdexcept>

#include "gallery.h"
#include "support/map_fixture.h"
#include "vesk/port/port_controller.h"
#include "vesk/roam/fog_model.h"

// Each screen with the fullest record that the campaign has for it.
namespace vesk::gallery {
namespace {

// The pointers lead into the stage's tables and own nothing, so a Spot is good only while those
// tables live. All three are null if no record scores above 0.
struct Spot {
  const MapRecord* map = nullptr;
  const PortRecord* port = nullptr;
  const EventRecord* event = nullptr;
};

// The first record of a place's chain, or any later one, with the highest score.
Spot fullest(const Tables& tables, const std::function<std::size_t(const Spot&)>& score) {
  Spot best;
  std::size_t most = 0;
  for (const auto& [id, map] : tables.maps) {
    for (const PortRecord& port : map.port) {
      for (const Id& first : {port.nooccupyevent, port.occupyevent}) {
        Spot spot{&map, &port, map.event.find(first)};
        // Follows nextid until no record is found or the id is "0"; a place whose two chains both
        // start that way is not scored at all.
        for (; spot.event && spot.event->id != "0";
             spot.event = map.event.find(spot.event->nextid)) {
          // The strict comparison lets 0 mean "does not fit" and keeps the earliest of equal
          // scores. A new best is scored twice, so score must give the same result for the same
          // spot.
          if (score(spot) > most) most = score(best = spot);
        }
      }
    }
  }
  return best;
}

void formSquad(Stage& stage) {
  test::setSquad(stage, {{"machinesold", 20},
                         {"marines", 12},
                         {"scout", 14},
                         {"medicals", 22},
                         {"engins", 31},
                         {"Wmoto", 28}});
}

void openMapWithSquad(Stage& stage, const MapRecord& map) {
  formSquad(stage);
  test::openMap(stage, map.MapId);
}

Spot fullestPlace(Stage& stage, const std::function<bool(const PortRecord&)>& fits) {
  return fullest(stage.tables(), [&](const Spot& candidate) {
    const PortRecord& port = *candidate.port;
    if (!fits(port) || !port.showConditions.empty()) return std::size_t{0};
    // The 1 keeps a fitting place without texts above 0, and a condition weighs as much as 40
    // units of text: sizes of 60 and 20 with two conditions give 1 + 60 + 20 + 80 = 161.
    return 1 + port.desc.size() + port.descWarn.size() + 40 * port.portConditions.size();
  });
}

Shot place(std::string name, std::function<bool(const PortRecord&)> fits) {
  return {std::move(name), [=](Stage& stage) {
            const Spot spot = fullestPlace(stage, fits);
            openMapWithSquad(stage, *spot.map);
            Roam& roam = *stage.game().roam;
            roam.EnterPort(*spot.port, *roam.m_BaseNode());
            stage.advance(0.2);
          }};
}

// A wandering monster springs on the squad as it steps onto the monster's cell from a free one.
Shot ambush(std::string name) {
  return {std::move(name), [](Stage& stage) {
            const Spot spot = fullestPlace(
                stage, [](const PortRecord& port) { return port.type == PortType::WOW; });
            const MapRecord& map = *spot.map;
            const Cell cell = *map.cellOf(spot.port->id);
            struct Approach {
              Cell from;
              const char* step;
            };
            // Here y grows downwards: for a monster at (5, 7) the squad waits at (5, 8) and steps
            // "u". The first neighbour on the map without a place wins, in the order of this list.
            const std::array<Approach, 4> approaches{{{{cell.x, cell.y + 1}, "u"},
                                                      {{cell.x, cell.y - 1}, "d"},
                                                      {{cell.x + 1, cell.y}, "l"},
                                                      {{cell.x - 1, cell.y}, "r"}}};
            const auto approach = std::ranges::find_if(approaches, [&](const Approach& a) {
              return map.contains(a.from) && !map.portAt(a.from);
            });
            if (approach == approaches.end()) throw std::runtime_error("no free cell beside it");
            FogModel fog(stage.playerData(), stage.game().roam->honors, map, cell);
            // Clears up to 5 by 5 cells around the monster, fewer at the map's edge, and saves
            // them before the map opens.
            for (int dx = -2; dx <= 2; ++dx) {
              for (int dy = -2; dy <= 2; ++dy) {
                const Cell near{cell.x + dx, cell.y + dy};
                if (map.contains(near)) fog.UpdateFog(near);
              }
            }
            fog.save();
            SortieState& sortie = stage.playerData().player.temp;
            // The position is written before the map opens, so that the squad starts on the free
            // cell and one step brings it to the monster.
            sortie.m_MapId = map.MapId;
            sortie.m_HeroX = approach->from.x;
            sortie.m_HeroY = approach->from.y;
            openMapWithSquad(stage, map);
            test::walk(stage, approach->step);
            stage.advance(0.05);
          }};
}

using Step = std::function<void(Stage&, EventUI&, const Spot&)>;

// The before step runs once the place is entered but ahead of the event's start, in time for
// purses and losses that its screen may show; after runs on the started event. An empty at accepts
// a place of any type.
Shot event(std::string name, EventType type, const Step& before = {}, const Step& after = {},
           std::optional<PortType> at = {}) {
  return {std::move(name), [=](Stage& stage) {
            const Spot spot = fullest(stage.tables(), [&](const Spot& candidate) {
              const EventRecord& record = *candidate.event;
              if (record.type != type || (at && candidate.port->type != at)) return std::size_t{0};
              // Items weigh most: a first text variant of size 80 with three items and one item
              // condition gives 1 + 80 + 100 * 4 = 481.
              return 1 + splitVariants(record.desc).front().size() +
                     100 * (record.item.size() + candidate.port->itemConditions.size());
            });
            openMapWithSquad(stage, *spot.map);
            Game& game = stage.game();
            // Shared, because this function returns before the picture is taken; the exit handler
            // on bg holds the other reference.
            const auto events =
                std::make_shared<EventUI>(game.context, *game.roam, game.analyticsSDK);
            game.ui.bg.onExit([events] {});  // keeps it for as long as its screens
            events->chain.enter(*spot.port);
            if (before) before(stage, *events, spot);
            events->start(spot.event->id);
            if (after) after(stage, *events, spot);
          }};
}

void sufferLosses(Stage& stage, EventUI& events, const Spot& spot) {
  UnitStacks losses;
  for (const UnitStack& stack : stage.playerData().player.hero.member) {
    // Multiplying before dividing loses less to rounding: a stack of 14 gives 28 / 3 = 9, where 14
    // / 3 * 2 would give 8.
    stage.playerData().sqliteUpdateMapGetArms(stack.id, stack.num * 2 / 3);
    losses.push_back({stack.id, stack.num - stack.num * 2 / 3});
  }
  events.chain.noteBattle(losses, false);
  for (const MonsterRecord& monster : spot.map->monster) {
    // Tops the list up to two from the front of the map's monsters, counting ids that are already
    // there.
    if (events.chain.nowBattleMonsters.size() < 2)
      events.chain.nowBattleMonsters.push_back(monster.id);
  }
}

void fillPurse(Stage& stage, EventUI&, const Spot&) {
  stage.setItems({{"money", 2500}, {"crystal", 900}, {"gas", 900}, {"diamond", 50}});
}

void reachAllMaps(Stage& stage, EventUI&, const Spot&) {
  // try_emplace adds an empty entry for a map that has none and leaves existing ones as they are.
  for (const auto& [id, map] : stage.tables().maps) stage.playerData().mapPort.try_emplace(id);
}

void readStory(Stage& stage, EventUI&, const Spot&) {
  stage.frameSeconds = 0.5;
  stage.advance(40);
}

void loseBattle(Stage& stage, EventUI&, const Spot&) {
  // Swaps the squad that event formed for a single recruit, so that the fight ends in the defeat
  // awaited below.
  test::setSquad(stage, {{"recruit", 1}});
  for (const char* id : {"money", "crystal", "gas", "diamond", "transfer"}) {
    // Only "transfer" begins with t, so it gets 1 and the other four get 1280.
    stage.playerData().addItemTemp(id, id[0] == 't' ? 1 : 1280);
  }
  stage.tapText(stage.words().Battle);
  stage.frameSeconds = 0.25;
  stage.waitForKey("defeat");
  stage.advance(3);
}

void openTimeDoor(Stage& stage, EventUI& events, const Spot& spot) {
  loseBattle(stage, events, spot);
  stage.tapText(stage.words().TimeDoor);
}

// The first supply station of the guide fights, then tells a story that refills the squad, then
// rewards: by taps, as a new player meets it.
Shot firstSupplyStation(std::string name) {
  return {std::move(name), [](Stage& stage) {
            const auto choose = [&](const char* screen, const std::string& caption) {
              // Waits for the screen and then looks for the caption inside it only, so an equal
              // caption elsewhere is not tapped.
              stage.waitForKey(screen);
              stage.tap(stage.byText(caption, &stage.byKey(screen)));
            };
            test::setSquad(stage, {{"recruit", 10}});
            test::openMap(stage, 1);
            test::walk(stage, "rrru");
            choose("place", stage.words().Enter);
            choose("battlePrompt", stage.words().Battle);
            choose("story", stage.words().Confirm);
            stage.waitForKey("victory");
            stage.advance(4);  // the refill's notice goes
          }};
}

const Shots kShots{
    place("place.screen",
          [](const PortRecord& port) {
            return port.type == PortType::Normalplace && port.portConditions.empty() &&
                   port.itemConditions.empty();
          }),
    place("place.conditions", [](const PortRecord& port) { return !port.portConditions.empty(); }),
    ambush("place.wanderer"),
    event("event.battle", EventType::battle, {}, {}, PortType::BOSSplace),
    event("event.victory", EventType::wingetitem, sufferLosses),
    firstSupplyStation("event.victory_after_story"),
    event("event.mine", EventType::Result, {}, {}, PortType::Crystalplace),
    event("event.supply", EventType::Result, {}, {}, PortType::Supplystationplace),
    event("event.item", EventType::item),
    event("event.story", EventType::story, {}, readStory),
    event("event.defeat", EventType::battle, fillPurse, loseBattle, PortType::BOSSplace),
    event("event.time_door", EventType::battle, fillPurse, openTimeDoor, PortType::BOSSplace),
    event("event.shop", EventType::shop, fillPurse),
    event("event.trader", EventType::ForeverShopplace, fillPurse),
    event("event.destinations", EventType::delivery, reachAllMaps),
    event("event.gate", EventType::deliverypoint),
    event("event.jump_pad", EventType::deliverytoport),
};

}  // namespace
}  // namespace vesk::gallery
