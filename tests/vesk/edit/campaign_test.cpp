// Walks the campaign on paper, winning every fight, to show that its locks and keys fit.

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <vector>

#include "support/test_tables.h"

namespace vesk {
namespace {

const Tables& tables() {
  return test::tables(Edition::English);
}

// The walk treats these as endless; anything else has to be found or bought.
bool isResource(const Id& item) {
  return tables().itemConf.at(item).isDrop;
}

// The records that run from `first`, without the end record.
std::vector<const EventRecord*> chain(const MapRecord& map, const Id& first) {
  // A missing record ends the chain, and the size limit stops one that runs in a circle: on a map
  // with 3 records it returns at most 3.
  std::vector<const EventRecord*> records;
  for (const EventRecord* record = map.event.find(first);
       record && record->type != EventType::end && records.size() < map.event.size();
       record = map.event.find(record->nextid)) {
    records.push_back(record);
  }
  return records;
}

std::set<const PortRecord*> placesOnGrid(const MapRecord& map) {
  std::set<const PortRecord*> places;
  for (const PortRecord& port : map.port) {
    if (map.cellOf(port.id)) places.insert(&port);
  }
  return places;
}

// A player with endless resources, who finishes each planet before going to the next.
class Walker {
 public:
  // Each place taken can open others, so the search starts afresh until the map yields nothing
  // more. If a map cannot be left, the walk ends there and the places on later maps stay untaken,
  // which the tests then report.
  Walker() {
    for (const auto& [number, map] : tables().maps) {
      while (takeOnePlace(map)) buyWhatPlacesUnlock(map);
      if (!canLeave(map)) break;
    }
  }

  bool holds(const ItemCounts& items) const {
    return std::ranges::all_of(items, [&](const auto& entry) {
      const auto held = bag.find(entry.first);
      return isResource(entry.first) || (held != bag.end() && held->second >= entry.second);
    });
  }

  // True for an empty set, so a place without conditions is free.
  bool occupies(const MapRecord& map, const IdSet& codes) const {
    return std::ranges::all_of(codes, [&](const Id& code) {
      return occupied_.contains({map.MapId, code});
    });
  }

  ItemCounts bag;
  IdMap<int> foundOn;  // item to map number

 private:
  // A place without hide conditions never goes. The first test is needed because occupies()
  // accepts an empty set.
  bool isGone(const MapRecord& map, const PortRecord& port) const {
    return !port.hideConditions.empty() && occupies(map, port.hideConditions);
  }

  // Spreads outward from S, which each map must have, and lists the places it meets.
  std::vector<const PortRecord*> inReach(const MapRecord& map) const {
    std::vector<const PortRecord*> places;
    std::set<int> seen;
    for (std::vector open{*map.cellOf("S")}; !open.empty();) {
      const Cell cell = open.back();
      open.pop_back();
      if (!map.contains(cell) || !seen.insert(map.cellNumber(cell)).second) continue;
      if (const PortRecord* port = map.portAt(cell)) {
        // An obstacle still standing is not listed and the path does not go on through it. Other
        // places do not block, even while untaken.
        if (port->type == PortType::Obstacle && !isGone(map, *port)) continue;
        places.push_back(port);
        // A taken place can lead to a distant one: the cells named in its occupyevent chain join
        // the search like neighbours.
        if (occupies(map, {port->id}) && occupies(map, port->portConditions)) {
          for (const EventRecord* record : chain(map, port->occupyevent)) {
            if (!record->triggleitem.empty()) open.push_back(*map.cellOf(record->triggleitem));
          }
        }
      }
      const auto [x, y] = cell;
      open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return places;
  }

  bool mayTake(const MapRecord& map, const PortRecord& port) const {
    if (occupies(map, {port.id}) || port.nooccupyevent == "0") return false;
    if (!occupies(map, port.showConditions)) return false;
    // Being shown and in reach is enough for these. inReach() lists an obstacle only once it is
    // gone, so the isGone() test below would wrongly rule it out.
    if (port.type == PortType::Obstacle || port.type == PortType::deliverytoport) return true;
    return !isGone(map, port) && occupies(map, port.portConditions) &&
           (port.type == PortType::TransferPoint || holds(port.itemConditions));
  }

  // Returns after one place, because the list from inReach() is out of date once occupied_
  // changes.
  bool takeOnePlace(const MapRecord& map) {
    for (const PortRecord* port : inReach(map)) {
      if (!mayTake(map, *port)) continue;
      for (const auto& [item, count] : port->itemConditions) {
        // Keys are used up; other items asked for stay in the bag.
        if (tables().itemConf.at(item).isKey) bag[item] -= count;
      }
      for (const EventRecord* record : chain(map, port->nooccupyevent)) {
        for (const auto& [item, count] : record->item) gain(map, item, count);
      }
      occupied_.insert({map.MapId, port->id});
      return true;
    }
    return false;
  }

  void buyWhatPlacesUnlock(const MapRecord& map) {
    for (const MarketGood& good : tables().shopConf) {
      const bool isOffered = std::ranges::all_of(good.tmpPortConditions, [&](const auto& place) {
        // The condition pairs a place with its map number, the reverse of the order in occupied_.
        return occupied_.contains({place.second, place.first});
      });
      // A good is bought once, and not at all if it was already found.
      if (isOffered && !foundOn.contains(good.id)) gain(map, good.id, 1);
    }
  }

  void gain(const MapRecord& map, const Id& item, Count count) {
    bag[item] += count;
    // Keeps an earlier entry, so foundOn names the first map while the bag adds up all finds.
    foundOn.emplace(item, map.MapId);
  }

  // The first planet has no gate: the fortress sends the second sortie onward.
  bool canLeave(const MapRecord& map) const {
    return map.MapId == 1 || std::ranges::any_of(map.port, [&](const PortRecord& port) {
             return port.type == PortType::TransferPoint && occupies(map, {port.id}) &&
                    holds(port.itemConditions);
           });
  }

  // Holds the map number too, since the same id can stand on several maps.
  std::set<std::pair<int, Id>> occupied_;
};

const Walker& walker() {
  // The walk is made once, on first use, and shared by the tests.
  static const Walker walked;
  return walked;
}

void eachPlace(const auto& check) {
  for (const auto& [number, map] : tables().maps) {
    for (const PortRecord* port : placesOnGrid(map)) {
      SCOPED_TRACE("map " + std::to_string(number) + " " + port->id);
      check(map, *port);
    }
  }
}

TEST(Campaign, EveryPlaceCanBeTakenInOrder) {
  eachPlace([](const MapRecord& map, const PortRecord& port) {
    // Without hide conditions an obstacle stands for good, so nobody is expected to take it.
    if (port.type == PortType::Obstacle && port.hideConditions.empty()) return;
    EXPECT_NE(port.type, PortType::Scenery) << "counts towards completion, but cannot be taken";
    EXPECT_TRUE(walker().occupies(map, {port.id})) << "is out of reach";
  });
  for (const auto& [number, map] : tables().maps) {
    for (const auto& row : map.terrain) {
      for (const Id& code : row) EXPECT_TRUE(code == "0" || map.port.contains(code)) << code;
    }
  }
}

TEST(Campaign, PlacesHaveNamesOfTheirOwn) {
  for (const Edition edition : {Edition::English, Edition::Chinese}) {
    for (const auto& [number, map] : test::tables(edition).maps) {
      std::set<std::string> texts;
      for (const PortRecord& port : map.port) {
        if (port.type == PortType::Obstacle || port.desc.empty()) continue;
        // Names and descriptions share one set, so a name may not repeat another place's
        // description either.
        EXPECT_TRUE(texts.insert(port.name).second && texts.insert(port.desc).second)
            << "map " << number << " " << port.id;
      }
    }
  }
}

TEST(Campaign, WhatAPlaceUncoversIsRedrawnAtOnce) {
  eachPlace([](const MapRecord& map, const PortRecord& port) {
    // If B appears once A is taken, A must list B among its relevantPorts.
    for (const IdSet& causes : {port.showConditions, port.hideConditions}) {
      for (const Id& cause : causes) {
        EXPECT_THAT(map.port.at(cause).relevantPorts, testing::Contains(port.id));
      }
    }
  });
}

// A battle can be lost or walked away from, and its chain then starts afresh.
TEST(Campaign, GivingUpAChainWastesNoKeyAndRepeatsNoReward) {
  eachPlace([](const MapRecord& map, const PortRecord& port) {
    // A key asked for is at stake from the start, an item or a story from its record onward. So a
    // battle before a story passes, and a story before a battle fails. Each record is judged
    // before its own effect is added, so a battle may carry a reward.
    bool isAtStake = std::ranges::any_of(port.itemConditions, [](const auto& entry) {
      return tables().itemConf.at(entry.first).isKey;
    });
    for (const EventRecord* record : chain(map, port.nooccupyevent)) {
      EXPECT_FALSE(isAtStake && record->type == EventType::battle) << record->id;
      isAtStake |= !record->item.empty() || record->type == EventType::story;
    }
  });
}

TEST(Campaign, PartsLieWhereTheirTechnologiesSay) {
  for (const Edition edition : {Edition::English, Edition::Chinese}) {
    const Tables& t = test::tables(edition);
    for (const TechnologyConf& technology : t.make) {
      for (const auto& [item, count] : technology.need) {
        if (isResource(item)) continue;
        const auto found = walker().foundOn.find(item);
        // Stops the test here, as the next line reads through the iterator.
        ASSERT_NE(found, walker().foundOn.end()) << item << " has no source";
        EXPECT_THAT(technology.desc, testing::HasSubstr(t.GetMapRes(found->second)->name));
        for (const Id& before : technology.conditions) {
          for (const auto& [earlier, amount] : t.make.at(before).need) {
            if (isResource(earlier)) continue;
            // A part needed for an earlier technology must not lie on a later map than this one.
            EXPECT_LE(walker().foundOn.at(earlier), found->second) << technology.id;
          }
        }
      }
    }
  }
}

TEST(Campaign, YieldsEverythingThatTheBaseAsksFor) {
  // Needs are added up first because they share one bag: two technologies that want one part each
  // need two.
  ItemCounts spent;
  for (const TechnologyConf& technology : tables().make) {
    for (const auto& [item, count] : technology.need) spent[item] += count;
  }
  for (const Barracks& barracks : tables().army) {
    EXPECT_TRUE(walker().holds(barracks.showItem)) << barracks.id;
    for (const BarracksLevel& level : barracks.levels) {
      for (const auto& [item, count] : level.conditions) spent[item] += count;
    }
  }
  for (const auto& [item, count] : spent) EXPECT_TRUE(walker().holds({{item, count}})) << item;
  for (const CitySection& section : tables().cityConf) EXPECT_TRUE(walker().holds(section.consume));

  // Counts the barracks whose advancedUpperId is empty; no commander may ask for more than that.
  const auto lines = std::ranges::count(tables().army, "", &Barracks::advancedUpperId);
  for (const CommanderConf& commander : tables().commanderConf) {
    EXPECT_TRUE(walker().holds(commander.conditionItem)) << commander.id;
    EXPECT_LE(commander.conditionArmyNum, lines) << commander.id;
  }
  for (const ItemConf& item : tables().itemConf) {
    EXPECT_TRUE(walker().foundOn.contains(item.id)) << item.id << " has no source";
    if (item.isKey && walker().foundOn.contains(item.id)) {
      // The walk must have spent each key it found. One left over would give 1 here.
      EXPECT_EQ(walker().bag.at(item.id), 0) << item.id << " has no lock";
    }
  }
}

TEST(Campaign, UsesEveryMineAndEveryKindOfPlaceAndEvent) {
  IdSet mines;
  // Both are put in beforehand, or the sizes below would fall short: chain() leaves out the end
  // record, and EveryPlaceCanBeTakenInOrder allows no Scenery on the grid.
  std::set placeTypes{PortType::Scenery};
  std::set eventTypes{EventType::end};
  eachPlace([&](const MapRecord& map, const PortRecord& port) {
    if (port.isMine()) mines.insert(port.id);
    placeTypes.insert(port.type);
    for (const Id& first : {port.nooccupyevent, port.occupyevent}) {
      for (const EventRecord* record : chain(map, first)) eventTypes.insert(record->type);
    }
  });
  EXPECT_EQ(mines.size(), tables().mineralConf.size());
  EXPECT_EQ(placeTypes.size(), namesOf(PortType{}).size());
  EXPECT_EQ(eventTypes.size(), namesOf(EventType{}).size());
}

}  // namespace
}  // namespace vesk
