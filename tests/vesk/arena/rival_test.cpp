/*
 * Tests the rules behind the arena without a screen: which ranks are offered, how a server's
 * record becomes a Rival, and how fights and rests are counted. Reading sorts bad input in two:
 * senseless parts are dropped and the rest kept, while an impossible number of troops refuses the
 * whole army. ArenaRules closes the circle with a saved player, whose army must pass the server's
 * check and read back unchanged.
 */
#include <gmock/gmock.h>

#include "server/validation.h"
#include "support/prepared_saves.h"
#include "support/rules_fixture.h"
#include "vesk/arena/arena_model.h"
#include "vesk/arena/rival_model.h"

namespace vesk::test {
namespace {

using Ranks = std::vector<std::int64_t>;

TEST(ChallengeList, OffersTheTopFiveOnlyFromNearbyOrForWantOfOthers) {
  // The own rank and ranks below 1 are dropped, and the rest is sorted. Ranks 1 to 5 stay for a
  // player at 10 or better, or when no other listed rank is ahead: at 11, rank 6 is ahead and 1
  // and 5 go; at 50 with 51 and 60 listed, 1 and 5 stay.
  const struct {
    std::int64_t own;
    Ranks listed, offered;
  } cases[] = {
      {3, {1, 2, 3, 4, 5, 6}, {1, 2, 4, 5, 6}},
      {10, {1, 5, 9, 10, 11}, {1, 5, 9, 11}},
      {11, {1, 5, 6, 11, 12}, {6, 12}},
      {50, {55, 45, 50, 1, 5, 49}, {45, 49, 55}},
      {50, {1, 5, 50, 51, 60}, {1, 5, 51, 60}},
      {50, {1, 5}, {1, 5}},
      {0, {-1, 0, 1, 7}, {1, 7}},
      {50, {}, {}},
  };
  for (const auto& [own, listed, offered] : cases) {
    Record::List entries;
    for (const std::int64_t rank : listed) entries.push_back({{"rank", rank}});
    Ranks ranks;
    for (const RankEntry& entry : challengeList(readRanking({{"ranks", entries}}), own)) {
      ranks.push_back(entry.rank);
    }
    EXPECT_EQ(ranks, offered) << own;
  }
}

TEST(Rival, ARobotIsItsFilledSlotsInOrder) {
  // Slots 1 and 6 survive. Slot 2 is empty, 3 names an unknown unit, 4 has a count that is no
  // number and 5 is missing; a gap does not end the reading. The million in slot 6 is cut to
  // kMostSoldiers.
  const Rival rival = *readRival(tables(), {{"robotid", 7},
                                            {"armsid1", "scout"},
                                            {"no1", 3},
                                            {"armsid2", ""},
                                            {"no2", 0},
                                            {"armsid3", "dragon"},
                                            {"no3", 9},
                                            {"armsid4", "marines"},
                                            {"no4", "many"},
                                            {"armsid6", "recruit"},
                                            {"no6", 1'000'000}});
  EXPECT_EQ(rival.team, (ArenaTeam{{{"scout", 3}, {"recruit", kMostSoldiers}}}));
  EXPECT_EQ(rival.asBeaten(), (Record{{"robotid", 7}}));
}

TEST(Rival, WhatMakesNoSenseInAnUploadIsLeftOut) {
  const std::string one = R"({"id":"scout","num":1})";
  std::string seven = one;
  for (int i = 1; i < 7; ++i) seven += "," + one;
  // A value that cannot be parsed gives an empty team, and so do 1e999, which no double can hold,
  // and brackets nested 30,000 deep. In readable input the good parts stay: six of seven stacks,
  // 2.0 as 2, and 1e6 cut to kMostSoldiers.
  const std::pair<std::string, ArenaTeam> cases[] = {
      {"", {}},
      {"{\"heros\":[", {}},
      {"7", {}},
      {R"({"heros":{},"xingtu":[],"captainid":0})", {}},
      {R"({"heros":"all","xingtu":3,"captainid":["Blake"]})", {}},
      {R"({"heros":[{"id":"scout","num":1e999}],"captainid":"Nobody"})", {}},
      {R"({"xingtu":)" + std::string(30'000, '[') + std::string(30'000, ']') + "}", {}},
      {R"({"heros":[)" + seven + "]}", {UnitStacks(6, {"scout", 1})}},
      {R"({"heros":[null,[],{"id":5,"num":5},{"id":"dragon","num":5},{"id":"scout"},
           {"id":"scout","num":"5"},{"id":"recruit","num":2.0},{"id":"marines","num":1e6}],
           "captainid":"Blake"})",
       {{{"recruit", 2}, {"marines", kMostSoldiers}}, {}, "Blake"}},
      {R"({"xingtu":{"wizard":{"addHp":{"attr1":0,"attr2":1}},"shield":[1],"gun":{"fly":{"attr1":0,
           "attr2":1},"xixue":4,"addAtk":{"attr1":0,"attr2":"9"},"addHp":{"attr1":0,"attr2":3}}}})",
       {{}, {{ArmsClass::gun, {{TalentEffectType::addHp, {0, 3}}}}}}},
  };
  for (const auto& [value, team] : cases) {
    EXPECT_EQ(readRival(tables(), {{"playerid", 9}, {"value", value}}).value().team, team)
        << value.substr(0, 80);
  }
}

// As an older server let through: no army is left to fight.
TEST(Rival, ACountThatIsNoWholeNumberOfTroopsBreaksTheArmy) {
  // One bad count refuses the army although the scout beside it is sound. 1000001 is the first
  // whole number too many, as a million is still accepted and cut.
  for (const char* num : {"0.5", "1e-300", "2.9", "-1", "1000001", "1e300"}) {
    const std::string army =
        R"({"heros":[{"id":"scout","num":1},{"id":"recruit","num":)" + std::string(num) + "}]}";
    EXPECT_FALSE(readRival(tables(), {{"playerid", 9}, {"value", army}})) << num;
    EXPECT_FALSE(readArenaTeam(tables(), army)) << num;
  }
  // Robots are held to the same rule; 1 << 40 would not fit a 32-bit int.
  for (const std::int64_t no : {std::int64_t{-1}, std::int64_t{1} << 40}) {
    EXPECT_FALSE(readRival(tables(), {{"robotid", 7}, {"armsid1", "scout"}, {"no1", no}})) << no;
  }
}

using ArenaRules = RulesTest;

TEST_F(ArenaRules, TheServerTakesEveryArmyAndItComesBackWhole) {
  const auto check = [&] {
    ArenaTeam team = ArenaModel(playerData).ownTeam();
    EXPECT_TRUE(server::isValidArmy(toJson(team))) << toJson(team);
    EXPECT_EQ(readArenaTeam(tables, toJson(team)), team);
    return team;
  };
  check();
  prepareSave(playerData, Progress::Late);
  // The stored count decides: the uploaded team has 7 here, whatever number the squad entry
  // carries.
  playerData.sqliteUpdateMapGetArms(playerData.player.hero.member.front().id, 7);
  const ArenaTeam late = check();
  EXPECT_EQ(late.heros.front().num, 7);
  EXPECT_EQ(late.captainid, "Robertson");
  EXPECT_FALSE(late.xingtu.empty());
}

TEST_F(ArenaRules, FiveFightsBeginTwoHoursOfRestThatOutlastARestart) {
  ArenaModel model(playerData);
  model.countFight();
  EXPECT_EQ(save.player("$.arena"), R"({"time":1,"times":1})");
  // Waiting does not bring fights back before all five are used: three days later four are still
  // left.
  clock.advance(3 * 86400);
  for (int left = 4; left > 0; --left) {
    EXPECT_EQ(model.fightsLeft(), left);
    EXPECT_FALSE(model.isCoolingDown());
    model.countFight();
  }
  reload();
  // The rest holds for 7199 seconds and is over at 7200.
  clock.advance(7199);
  EXPECT_TRUE(model.isCoolingDown());
  clock.advance(1);
  EXPECT_FALSE(model.isCoolingDown());
  EXPECT_EQ(model.fightsLeft(), 5);
  // With no rest running, clearing succeeds and costs nothing.
  EXPECT_TRUE(model.clearCooldown());
  EXPECT_EQ(save.item("diamond"), 20);
}

}  // namespace
}  // namespace vesk::test
