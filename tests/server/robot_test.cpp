/*
 * Checks the nickname lists and the hundred robots made from them, which run from the strongest at
 * the front to the weakest at the back. Strength is measured twice, by calculated power and by
 * wins in simulated fights, with thresholds that leave room for chance.
 */
#include "server/robot.h"

#include <gtest/gtest.h>

#include <set>

#include "base/files.h"
#include "base/search_paths.h"
#include "server/validation.h"
#include "support/rules_fixture.h"
#include "support/test_tables.h"
#include "vesk/battle/battle_model.h"
#include "vesk/battle/sides_model.h"
#include "vesk/login/nick_name_lib_model.h"
#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk::test {
namespace {

std::vector<std::string> names(Edition edition) {
  return loadNickNameLib(SearchPaths(shippedAssetsFolder() / "src"), edition);
}

TEST(NickNameLib, TheServerTakesEverySuggestion) {
  for (const Edition edition : {Edition::English, Edition::Chinese}) {
    const auto all = names(edition);
    EXPECT_GT(all.size(), 750u);
    for (const std::string& name : all) {
      EXPECT_TRUE(server::isValidNickname(name)) << name;
      // A Chinese name starts with a UTF-8 byte above 0x7f, which is no capital. The cast is
      // needed because `isupper` is undefined for a negative `char`.
      EXPECT_EQ(std::isupper(static_cast<unsigned char>(name[0])) != 0,
                edition == Edition::English);
    }
  }
}

TEST(Robots, RiseFromAFirstStargemToAFinishedArmy) {
  const auto robots = server::makeRobots(tables(), names(Edition::Chinese));
  ASSERT_EQ(robots.size(), 100u);
  const auto early = calcPower(tables(), {{"recruit", 50}, {"marines", 14}, {"wandering", 30}});
  const auto finished = calcPower(tables(), {{"Kelgzkz", 40}, {"Fytanke", 140}});
  EXPECT_LT(robots.back().power, early / 2);
  // The strongest robot may have from 0.6 to 1.2 times the power of the finished army.
  EXPECT_NEAR(static_cast<double>(robots.front().power) / finished, 0.9, 0.3);

  std::set<std::string> nicknames;
  for (std::size_t i = 0; i < robots.size(); ++i) {
    const server::Robot& robot = robots[i];
    EXPECT_TRUE(nicknames.insert(robot.nickname).second);
    // Compared with the robot twenty places better, not with its neighbour, so small dips between
    // close ranks are allowed.
    EXPECT_TRUE(i < 20 || robot.power < robots[i - 20].power) << i;
    EXPECT_LE(robot.stacks.size(), server::Robot::kSlots);
    for (const UnitStack& stack : robot.stacks) {
      EXPECT_TRUE(tables().arms.contains(stack.id));
      EXPECT_TRUE(stack.num >= 1 && stack.num <= 300) << stack.num << " " << stack.id;
    }
  }
}

class RobotFights : public RulesTest {
 protected:
  // Of twenty fights.
  int wins(const UnitStacks& squad, const server::Robot& robot) {
    int count = 0;
    // Each fight builds both sides anew and draws another seed, so the twenty results differ by
    // chance.
    for (int fight = 0; fight < 20; ++fight) {
      count += Battle(arenaSide(playerData, {squad}, random),
                      arenaSide(playerData, {robot.stacks}, random), random.next())
                   .fight();
    }
    return count;
  }
};

TEST_F(RobotFights, GrowSteadilyFromAnEarlyWinToOneForAFinishedArmy) {
  const auto robots = server::makeRobots(tables, names(Edition::English));
  const UnitStacks early{{"recruit", 50}, {"marines", 14}, {"wandering", 30}};
  const UnitStacks late{{"Fytanke", 85},   {"Ylzhanshi", 85}, {"Wxzhanche", 75},
                        {"Aydaoshou", 85}, {"Tieqjjzs", 110}, {"Kelgqidz", 30}};
  const UnitStacks finished{{"Kelgzkz", 40},    {"Fytanke", 140},   {"Ylzhanshi", 140},
                            {"Wxzhanche", 120}, {"Zpzhanche", 140}, {"Kuangzs", 140}};
  EXPECT_GE(wins(early, robots.back()), 18);
  EXPECT_LE(wins(late, robots.front()), 2);
  EXPECT_GE(wins(finished, robots.front()), 5);
  for (std::size_t i = 5; i < robots.size(); ++i) {
    // The robot five places better has to win 15 of 20. At i = 5 that is rank 1 against rank 6,
    // the first pair tried.
    EXPECT_GE(wins(robots[i - 5].stacks, robots[i]), 15) << "rank " << i + 1;
  }
}

}  // namespace
}  // namespace vesk::test
