/*
 * Walks the loaded tables, once per edition, and checks that ids held in one row lead to a row
 * that exists. eachRow supplies the row and its trace, and the small expect helpers do the
 * lookups. A failed EXPECT does not stop the walk, so one run can list several broken links. Port
 * codes, monsters and event chains resolve within their own map, while items and skills resolve in
 * the common tables.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "support/test_tables.h"

namespace vesk {
namespace {

template <class Row>
void expectIn(const Table<Row>& table, const Id& id) {
  EXPECT_TRUE(table.contains(id)) << "no row " << id;
}

template <class Row>
void expectAllIn(const Table<Row>& table, const auto& ids) {
  for (const auto& entry : ids) {
    // Id maps pair an id with a number and only the id is looked up; sets and lists hold the ids
    // themselves.
    if constexpr (requires { entry.first; }) {
      expectIn(table, entry.first);
    } else {
      expectIn(table, entry);
    }
  }
}

void expectTexts(const auto&... texts) {
  EXPECT_TRUE((!texts.empty() && ...)) << "a text is missing";
}

void expectFighter(const Tables& tables, const auto& row) {
  expectTexts(row.name, row.desc);
  expectIn(tables.skill, row.skill);
  EXPECT_LE(row.atkMin, row.atkMax);
  EXPECT_TRUE(row.blood > 0 && row.speed > 0 && row.tagNum > 0);
}

// Checks every row, and names the row in each failure.
void eachRow(const auto& table, const auto& check) {
  for (const auto& row : table) {
    SCOPED_TRACE(row.id);
    check(row);
  }
}

class Links : public testing::TestWithParam<Edition> {
 protected:
  void expectItems(const auto&... counts) const { (expectAllIn(t.itemConf, counts), ...); }

  void expectOnTheirMaps(const IdMap<int>& places) const {
    for (const auto& [code, number] : places) {
      // Must come before the lookup: GetMapRes gives null outside the range of maps, and the next
      // line dereferences its result. The ASSERT leaves only this helper, so the caller's walk
      // goes on.
      ASSERT_TRUE(number >= 1 && number <= kLastMap);
      expectOnGrid(*t.GetMapRes(number), code);
    }
  }

  static void expectOnGrid(const MapRecord& map, const Id& code) {
    EXPECT_TRUE(map.port.contains(code) && map.cellOf(code)) << code << " is not on the grid";
  }

  const Tables& t = test::tables(GetParam());
};

TEST_P(Links, UnitsAndCommanders) {
  eachRow(t.arms, [&](const UnitType& unit) {
    expectFighter(t, unit);
    expectItems(unit.consume);
    // Exactly one barracks names each unit type. With the reverse lookup in the barracks test,
    // this pairs units and barracks one to one.
    EXPECT_EQ(std::ranges::count(t.army, unit.id, &Barracks::armsid), 1);
  });
  eachRow(t.skill, [](const SkillConf& skill) {
    expectTexts(skill.name, skill.desc);
    EXPECT_GE(skill.tagNum, 1);
  });
  eachRow(t.commanderConf, [&](const CommanderConf& commander) {
    expectTexts(commander.name, commander.ability, commander.desc);
    expectItems(commander.priceItem, commander.conditionItem);
    expectAllIn(t.army, commander.conditionArmy);
  });
}

TEST_P(Links, BarracksAndTechnologies) {
  std::multiset<Id> opened;
  eachRow(t.army, [&](const Barracks& barracks) {
    expectTexts(barracks.name);
    expectIn(t.arms, barracks.armsid);
    expectItems(barracks.showItem);
    // at fails on an unknown id, so this line checks the link as well as the level.
    for (const auto& [id, level] : barracks.needarmid) EXPECT_LE(level, t.army.at(id).topLevel());
    for (const BarracksLevel& level : barracks.levels) {
      expectTexts(level.desc);
      expectItems(level.conditions);
      expectAllIn(t.make, level.needitemid);
      // Only the first technology of a level counts as opened by it; the others are merely looked
      // up. The multiset keeps repeats for the count below, which is why barracks are walked
      // before technologies.
      if (!level.needitemid.empty()) opened.insert(level.needitemid.front());
    }
    if (!barracks.advancedId.empty()) {
      // The links must agree in both directions: if A names B as its advancedId, B must name A as
      // its advancedUpperId.
      EXPECT_EQ(t.army.at(barracks.advancedId).advancedUpperId, barracks.id);
    }
    if (!barracks.advancedUpperId.empty()) {
      EXPECT_EQ(t.army.at(barracks.advancedUpperId).advancedId, barracks.id);
    }
  });
  eachRow(t.make, [&](const TechnologyConf& technology) {
    expectTexts(technology.name, technology.desc);
    expectAllIn(t.make, technology.conditions);
    expectItems(technology.need);
    // 0 would mean that no level opens it, 2 that two levels claim it.
    EXPECT_EQ(opened.count(technology.id), 1) << "barracks levels that it opens";
  });
}

TEST_P(Links, City) {
  expectAllIn(t.itemConf, IdSet{"money", "crystal", "gas", "diamond", "stargem", "transfer"});
  eachRow(t.itemConf, [&](const ItemConf& item) {
    expectTexts(item.name);
    expectItems(item.consume);
  });
  eachRow(t.basicConf, [&](const Building& building) {
    for (const BuildingLevel& level : building.levels) {
      expectTexts(building.name, level.desc);
      expectItems(level.item);
    }
  });
  eachRow(t.cityConf, [&](const CitySection& section) {
    expectTexts(section.name);
    expectItems(section.consume);
  });
  eachRow(t.mineralConf, [&](const MineConf& mine) {
    expectTexts(mine.name, mine.nature);
    expectIn(t.itemConf, mine.itemID);
    expectIn(t.basicConf, mine.needBasic);
  });
  eachRow(t.shopConf, [&](const MarketGood& good) {
    expectTexts(good.name, good.desc);
    expectIn(t.itemConf, good.id);
    expectOnTheirMaps(good.tmpPortConditions);
  });
  eachRow(t.randomeventsConf, [&](const RandomEventConf& event) {
    // confirm and cancel are joined, so one of the two may be empty.
    expectTexts(event.desc, event.succDesc, event.failDesc, event.confirm + event.cancel);
    expectItems(event.cost, event.cost2, event.item, event.Condition);
  });
}

TEST_P(Links, Honors) {
  const IdSet counters{"Exp", "Mine", "War", "Sacr", "Commander", "Delivery", "gamcrystalgamgas"};
  eachRow(t.honorConf, [&](const HonorConf& honor) {
    expectTexts(honor.name, honor.desc);
    expectItems(honor.item);
    expectOnTheirMaps(honor.conduct.places);
    // With the next line this splits honors into two kinds: a map honor lists places and has num
    // 0, any other lists none and has a num other than 0, such as Mine1 with 10.
    EXPECT_EQ(honor.isMapHonor(), !honor.conduct.places.empty());
    EXPECT_EQ(honor.isMapHonor(), honor.conduct.num == 0);
    // Claims and counters share one table of the save.
    EXPECT_FALSE(counters.contains(honor.id) || t.randomeventsConf.contains(honor.id));
    if (!honor.isMapHonor() && !counters.contains(honor.type)) {
      expectIn(t.randomeventsConf, honor.type);
    }
  });
}

TEST_P(Links, Talents) {
  std::set<int> dbids;
  eachRow(t.nebulamiracle, [&](const Talent& talent) {
    expectTexts(talent.desc);
    EXPECT_GE(talent.needNum, 1);
    EXPECT_TRUE(dbids.insert(talent.dbid).second) << "its dbid is taken";
  });
  IdSet placed;
  // Walks the tree with a stack of its own, copied from the table because the loop empties it.
  for (auto open = t.talenttreesConf.tree; !open.empty();) {
    // A copy, since pop_back destroys the element and the children are still needed afterwards.
    const TalentBranch branch = open.back();
    open.pop_back();
    expectIn(t.nebulamiracle, branch.id);
    EXPECT_TRUE(t.talenttreesConf.attrs.contains(branch.id)) << branch.id << " has no position";
    EXPECT_TRUE(placed.insert(branch.id).second) << branch.id << " is in the tree twice";
    open.insert(open.end(), branch.children.begin(), branch.children.end());
  }
}

void expectChainEnds(const MapRecord& map, const Id& first) {
  const EventRecord* event = map.event.find(first);
  // A chain without a loop visits each event at most once, so map.event.size() steps suffice. With
  // 3 events, one that runs A, B, A stops after three steps and is reported, as is a nextid that
  // find does not know.
  for (std::size_t steps = 0; event && steps < map.event.size(); ++steps) {
    if (event->type == EventType::end) return;
    event = map.event.find(event->nextid);
  }
  ADD_FAILURE() << "the chain from " << first << " has no end";
}

TEST_P(Links, Places) {
  // What each kind of mine must yield. at throws for other types, so a new kind of mine needs an
  // entry here.
  const std::map<PortType, Id> yields{{PortType::Moneyplace, "money"},
                                      {PortType::Crystalplace, "crystal"},
                                      {PortType::Gaslplace, "gas"}};
  for (const auto& entry : t.maps) {
    const MapRecord& map = entry.second;
    SCOPED_TRACE(map.MapId);
    expectTexts(map.name, map.tile, map.music);
    if (map.MapId > 1) expectTexts(map.desc, map.dialogue);
    EXPECT_EQ(map.port.at("S").type, PortType::Start);
    std::ptrdiff_t starts = 0;
    for (const auto& row : map.terrain) starts += std::ranges::count(row, "S");
    EXPECT_EQ(starts, 1);

    eachRow(map.port, [&](const PortRecord& port) {
      expectItems(port.itemConditions);
      // Conditions need only a port entry, whereas relevantPorts must also lie on the grid.
      for (const IdSet& codes : {port.portConditions, port.showConditions, port.hideConditions}) {
        expectAllIn(map.port, codes);
      }
      for (const Id& code : port.relevantPorts) expectOnGrid(map, code);
      if (port.isMine()) {
        EXPECT_EQ(t.mineralConf.at(port.id).itemID, yields.at(port.type));
      }
      for (const Id& first : {port.nooccupyevent, port.occupyevent}) {
        // Both mean that no event is set: "0" is the end event that each map must hold.
        if (first.empty() || first == "0") continue;
        expectTexts(port.name);
        expectChainEnds(map, first);
        if (port.type == PortType::WOW) {
          expectAllIn(map.monster, splitVariants(map.event.at(first).monsterid));
        }
      }
    });
  }
}

TEST_P(Links, EventsAndMonsters) {
  for (const auto& entry : t.maps) {
    const MapRecord& map = entry.second;
    SCOPED_TRACE(map.MapId);
    EXPECT_EQ(map.event.at("0").type, EventType::end);
    eachRow(map.event, [&](const EventRecord& event) {
      expectChainEnds(map, event.id);
      expectItems(event.item);
      if (event.type == EventType::deliverytoport) expectOnGrid(map, event.triggleitem);
      if (event.type == EventType::battle) {
        expectAllIn(map.monster, splitVariants(event.monsterid));
        // One description per monster variant: "a/pb" splits in two, so its desc must split in two
        // as well.
        EXPECT_EQ(splitVariants(event.desc).size(), splitVariants(event.monsterid).size());
      }
      const std::set wordless{EventType::end, EventType::complete, EventType::wingetitem,
                              EventType::delivery};
      if (!wordless.contains(event.type)) expectTexts(event.desc);
    });
    eachRow(map.monster, [&](const MonsterRecord& monster) {
      expectFighter(t, monster);
      expectTexts(monster.pic);
      EXPECT_GT(monster.num, 0);
    });
  }
}

// Names follow the position in Values, so the order there and the names must change together.
INSTANTIATE_TEST_SUITE_P(Editions, Links, testing::Values(Edition::English, Edition::Chinese),
                         [](const auto& test) { return test.index == 0 ? "en" : "zh"; });

}  // namespace
}  // namespace vesk
