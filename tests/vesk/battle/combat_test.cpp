/*
 * Plays out short battles with no screen and compares the events they report, and the hit points
 * they leave, with expected values. The rule tests are tables: a row sets up both sides, a small
 * script drives them, and the resulting text must match exactly. The remaining tests look at
 * random draws over many seeds or blows, and at the arithmetic that turns hit points into
 * soldiers. A Bout has a fixed seed unless one is passed in, so results repeat from run to run.
 */
#include <gmock/gmock.h>

#include <deque>
#include <set>
#include <sstream>

#include "bout.h"

namespace vesk::test {
namespace {

using enum SkillEffectType;
using enum TalentEffectType;
constexpr SkillTarget kOwn = SkillTarget::Own;

// The script's steps: "a attacks", "a casts", "a shield 30", "a bonus 5", "a hides", "a at 55" for
// its hit points, and "- wait 2".
struct Case {
  const char* name;
  Stacks own;
  Bout::Against against;
  Stacks enemy;
  // Pairs of a unit letter and a verb, some followed by a number. Whitespace is skipped when
  // reading, so the double spaces are there just to set steps apart.
  const char* script;
  const char* seen;
  // Units left out of the map are not checked, so an empty map leaves the row to its seen text
  // alone.
  std::map<char, double> hitPoints;
};

// Gives each row a fresh Bout, runs its script step by step and then compares everything seen
// since the start.
void expectAll(const std::vector<Case>& cases) {
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Declared before the Bout, so it is destroyed after it. A deque does not move its elements
    // when it grows at the end, so a conf handed to addBuff stays valid at its address for the
    // whole battle.
    std::deque<SkillConf> given;
    Bout bout(each.own, each.against, each.enemy);
    std::istringstream script(each.script);
    char who = 0;
    for (std::string verb; script >> who >> verb;) {
      double amount = 0;
      // These three verbs have no number. Trying to read one would fail on the next unit's letter,
      // put the stream in a failed state and end the script early without a message.
      if (verb != "attacks" && verb != "casts" && verb != "hides") script >> amount;
      // Buffs given by the script last 9 seconds, which is why some rows wait 9 to see one gone.
      const auto give = [&](SkillEffectType kind) {
        bout.battle.addBuff(bout[who], given.emplace_back(skillOf(kind, amount, 9)), 1);
      };
      if (verb == "attacks") bout.battle.AtkFun(bout[who]);
      if (verb == "casts") bout.battle.SkillFun(bout[who]);
      if (verb == "shield") give(hudun);
      if (verb == "bonus") give(jiagong);
      if (verb == "hides") give(yingsheng);
      if (verb == "wait") bout.battle.advance(amount);
      if (verb == "at") {
        bout[who].BloodsCurr = amount;
        // The soldier count must follow the new hit points, since it sets the strength of the next
        // blow: at 51 points with 10 a soldier, 6 are left and strike for 6.
        bout[who].recount();
      }
    }
    EXPECT_EQ(bout.seen(), each.seen);
    for (const auto& [name, points] : each.hitPoints) {
      EXPECT_EQ(bout[name].BloodsCurr, points) << name;
    }
  }
}

// clang-format off
TEST(Combat, AttacksAndSkillsAgainstAMonster) {
  const auto m = Bout::Monster;
  // A default stack is 10 soldiers of 10 points, 100 in all. In the first row 10 * 3 + 5 + 8 gives
  // 43 and leaves 57. With two shields, two blows of 70 make 140, the shields take 30 + 100, and
  // 10 gets through. The healing row gives 10 * 2 = 20, or 10 * (2 + 1) = 30 for c with its
  // talent; b stops at 100, and e at 90 is left out because the three places go to weaker units.
  expectAll({
    {"the roll counts for each soldier, bonuses once", {{.atk = 3}}, m, {{}},
     "a bonus 5  a bonus 8  a attacks", "X -43, a fires", {{'X', 57}}},
    {"a miss sets off no talent", {{.talents = {{Nci, {1, 7}}}}}, m, {{}},
     "X hides  a attacks", "X miss, a fires", {{'X', 100}}},
    {"an attack shows the whole roll", {{}}, m, {{.atk = 5}},
     "a shield 30  X attacks", "a -50, a flash", {{'a', 80}}},
    {"a shield keeps its rest", {{}}, m, {{.atk = 2}},
     "a shield 30  X attacks  X attacks", "a -20, a flash, a -20, a flash", {{'a', 90}}},
    {"shields absorb in turn", {{}}, m, {{.atk = 7}},
     "a shield 30  a shield 100  X attacks  X attacks", "a -70, a flash, a -70, a flash", {{'a', 90}}},
    {"an absorbed skill shows nothing but is reflected",
     {{.talents = {{fantan, {0, 4}}, {fanwuli, {0, 6}}}}}, m, {{.skill = skillOf(jianxue, 3)}},
     "a shield 30  X casts", "X !-4, a flash", {{'a', 100}, {'X', 96}}},
    {"a unit's skill shows its whole power", {{.skill = skillOf(jianxue, 4)}}, m, {{}},
     "X shield 15  a casts", "a effect, X -40", {{'X', 75}}},
    {"a monster heals itself, also when it is whole", {{}}, m, {{.skill = skillOf(jiaxue, 2)}},
     "X casts", "X +20, a flash", {{'X', 100}}},
    {"a heal passes over a full count", {{.skill = skillOf(jiaxue, 2)}}, m, {{}},
     "a at 91  a casts", "", {{'a', 91}}},
    {"a heal takes the weakest, each with its own bonus",
     {{.skill = skillOf(jiaxue, 2, 0, kOwn, 3)}, {}, {.talents = {{zhiliaoAdd, {0, 1}}}}, {}, {},
      {.num = 0, .capacity = 10}}, m, {{}},
     "b at 85  c at 20  d at 10  e at 90  a casts",
     "d effect, d +20, c effect, c +30, b effect, b +20", {{'b', 100}, {'c', 50}, {'e', 90}, {'f', 0}}},
    {"an instant stun is nothing", {{.skill = skillOf(xuanyun, 2)}}, m, {{}}, "a casts", "", {}},
    {"nobody left to draw", {{.num = 0}}, m, {{.skill = skillOf(jianxue, 3)}},
     "X attacks  X casts", "", {}},
  });
}

TEST(Combat, TimedEffects) {
  const auto m = Bout::Monster;
  // The strength of a timed effect is fixed at the cast: a casts with 80 points, so 8 soldiers *
  // (1 + 2) give 24 a tick, even after it is back at 100. Ticks come at the end of each second,
  // two for a duration of 2. In the last row the shield of 0 makes a the unit drawn, and its death
  // on the first tick silences the other two.
  expectAll({
    {"damage ticks pass shields and stealth", {{.num = 4, .skill = skillOf(jianxue, 3, 2)}}, m, {{}},
     "a casts  X shield 50  X hides  - wait 5", "X effect, X -12, X -12", {{'X', 76}}},
    {"no tick before its second", {{.skill = skillOf(jianxue, 1, 2)}}, m, {{}},
     "a casts  - wait 1.99", "X effect, X -10", {}},
    {"a heal ticks on when the holder is whole",
     {{.skill = skillOf(jiaxue, 1, 2, kOwn), .talents = {{zhiliaoAdd, {0, 2}}}}}, m, {{}},
     "a at 80  a casts  a at 100  - wait 3", "a effect, a +24, a +24", {{'a', 100}}},
    {"a bonus ends by itself", {{.skill = skillOf(jiagong, 0.5, 2, kOwn)}}, m, {{}},
     "a casts  a bonus 8  a attacks  - wait 2  a attacks",
     "a effect, X -23, a fires, X -18, a fires", {}},
    {"a shared bonus", {{.skill = skillOf(jiagongs, 1, 2, kOwn, 3)}, {.num = 0}, {}}, m, {{}},
     "a casts  c attacks", "a effect, c effect, X -20, c fires", {}},
    {"stealth costs its holder, and cannot be renewed",
     {{.skill = skillOf(yingsheng, 0.5, 1, kOwn)}}, m, {{}},
     "a casts  a casts  X attacks  - wait 1  X attacks",
     "a effect, a miss, a miss, a flash, a -5, a -10, a flash", {{'a', 85}}},
    {"a hidden monster still shields itself", {{}}, m, {{.skill = skillOf(hudun, 1, 20, kOwn)}},
     "X hides  X casts  - wait 9  a attacks", "a flash, X -10, a fires", {{'X', 100}}},
    {"the dead are left alone", {{}, {}}, m, {{.skill = skillOf(jianxue, 10, 3)}},
     "a shield 0  X casts  - wait 3", "a flash, a -100", {{'a', 0}}},
  });
}

TEST(Combat, Talents) {
  const auto m = Bout::Monster;
  // For the period of 3 the miss is not counted, so the talent goes off on the third blow that
  // lands: 100 - 3 * 10 - 20 = 50. The threshold of 0.5 includes exactly half, so 50 of 100 sets
  // it off and 51 does not.
  expectAll({
    {"every third hit", {{.talents = {{Nci, {3, 20}}}}}, m, {{}},
     "a attacks  a attacks  X hides  a attacks  - wait 9  a attacks",
     "X -10, a fires, X -10, a fires, X miss, a fires, X !-20, X -10, a fires", {{'X', 50}}},
    {"a period below 1", {{.talents = {{Nci, {0.5, 20}}}}}, m, {{}}, "a attacks", "X -10, a fires", {}},
    {"fury from half down", {{.talents = {{shixue, {0.5, 7}}}}}, m, {{}},
     "a at 51  a attacks  a at 50  a attacks", "X -6, a fires, X !-7, X -5, a fires", {}},
    {"reflection comes first and passes shields",
     {{.talents = {{fantan, {0, 4}}, {fanwuli, {0, 6}}, {fanjineng, {0, 9}}}}}, m, {{}},
     "a shield 50  X shield 50  X attacks", "X !-4, X !-6, a -10, a flash", {{'a', 100}, {'X', 90}}},
    {"any skill crits and leeches",
     {{.skill = skillOf(jiaxue, 0, 0, kOwn), .talents = {{jinengbaoji, {2, 8}}, {xixue, {0, 30}}}}}, m, {{}},
     "a at 80  X hides  a casts", "X !-8, a !+30", {{'a', 100}, {'X', 92}}},
  });
}

TEST(Combat, TheArena) {
  const auto r = Bout::Army;
  // Unlike against a monster, a skill's number here is what passed the shield: 40 - 15 shows as
  // 25, not 40. In the talent row a loses 3 to reflection twice, once for its attack and once for
  // its skill, which leaves 94.
  expectAll({
    {"a miss still fires", {{}}, r, {{.num = 0}, {}},
     "Y hides  a attacks", "Y miss, Y flash, a fires", {}},
    {"a skill shows what got through", {{}}, r, {{.skill = skillOf(jianxue, 4)}},
     "a shield 15  X casts", "X effect, a -25, a flash", {{'a', 75}}},
    {"damage over time lands on the enemy", {{.skill = skillOf(jianxue, 2, 2)}}, r, {{}},
     "a casts  - wait 3", "X effect, X flash, X -20, X -20", {{'a', 100}, {'X', 60}}},
    {"a hidden caster misses itself", {{.skill = skillOf(hudun, 5, 3, kOwn)}}, r, {{}},
     "a hides  a casts", "a miss, X flash", {}},
    {"the rival heals its own", {{}}, r, {{.skill = skillOf(jiaxue, 1, 0, kOwn)}, {}},
     "a at 10  Y at 50  X casts", "Y effect, Y +10, a flash", {{'a', 10}, {'Y', 60}}},
    {"attack talents are idle, reflection is not",
     {{.skill = skillOf(jianxue, 1),
       .talents = {{wulibaoji, {2, 5}}, {Nci, {1, 5}}, {shixue, {1, 5}}, {jinengbaoji, {2, 5}}, {xixue, {0, 5}}}}},
     r, {{.talents = {{fantan, {0, 3}}}}},
     "a attacks  a casts", "a !-3, X -10, X flash, a fires, a effect, a !-3, X -10, X flash", {{'a', 94}}},
    {"nobody left to draw", {{.skill = skillOf(jianxue, 1)}}, r, {{.num = 0}},
     "a attacks  a casts", "a fires, a effect", {}},
  });
}
// clang-format on

TEST(Combat, DrawsTakeShieldsFirstAndAtMostTheirCap) {
  const SkillConf shield = skillOf(hudun, 0, 9);
  std::set<std::string> sweeps;
  // How many units are hit, and in what order after the shielded one, depends on the seed; 300
  // seeds are there to bring up all five outcomes below.
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    Bout bout({{}, {.num = 0}, {}, {}}, Bout::Monster, {{.atk = 0, .tagNum = 5}}, seed);
    bout.battle.addBuff(bout['c'], shield, 1);  // used up from the start
    bout.battle.AtkFun(bout['X']);
    sweeps.insert(bout.seen());

    // Three whole units have 300 points and one hit takes 10, so 290 means a single target,
    // although the skill's tagNum is 3: the stack's own tagNum is still the default 1.
    Bout narrow({{}, {}, {}}, Bout::Monster,
                {{.skill = skillOf(jianxue, 1, 0, SkillTarget::Enemy, 3)}}, seed);
    narrow.battle.SkillFun(narrow['X']);
    ASSERT_EQ(narrow['a'].BloodsCurr + narrow['b'].BloodsCurr + narrow['c'].BloodsCurr, 290);
  }
  // c comes first in each outcome because it holds a shield, even an empty one. b has no soldiers
  // and is not drawn, so three targets are the most there can be despite a cap of 5.
  EXPECT_THAT(sweeps, testing::UnorderedElementsAre("c flash", "c flash, a flash",
                                                    "c flash, d flash", "c flash, a flash, d flash",
                                                    "c flash, d flash, a flash"));
}

TEST(Combat, SelectionsRepeatWithinASecond) {
  Bout bout(Stacks(6, {.atk = 0, .every = 1}), Bout::Monster, {{}});
  Combat::Units all;
  for (BattleUnit& unit : bout.battle.side(Camp::Own)) all.push_back(&unit);
  // Asking for as many as there are returns them in their given order.
  EXPECT_EQ(bout.battle.selectNumber(6, all), all);
  const auto first = bout.battle.selectNumber(4, all);
  EXPECT_EQ(std::set(first.begin(), first.end()).size(), 4u);
  bout.battle.advance(0.9);
  // At 0.9 seconds the draw is the same as at 0; when the clock reaches 1.0 it changes.
  EXPECT_EQ(bout.battle.selectNumber(4, all), first);
  bout.battle.advance(0.1);
  EXPECT_NE(bout.battle.selectNumber(4, all), first);
}

TEST(Combat, ACritChanceMustBeatTheRoll) {
  // The percentages fit a whole roll from 1 to 100 that must stay below the chance: 0.5 wins on 1
  // to 49. In doubles 0.07 * 100 comes out slightly above 7, so a bare comparison would let a 7
  // win as well and give 7 percent instead of 6.
  for (const auto& [chance, percent] : {std::pair(0.01, 0), {0.07, 6}, {0.5, 49}, {1.0, 99}}) {
    Bout bout({{.atk = 0, .talents = {{wulibaoji, {chance, 1}}}}}, Bout::Monster, {{.blood = 1e4}});
    for (int i = 0; i < 20'000; ++i) bout.battle.AtkFun(bout['a']);
    // The attack itself takes nothing and a crit takes 1 point, so the loss counts the crits. Of
    // 20,000 blows, 200 are one percent.
    EXPECT_NEAR((1e5 - bout['X'].BloodsCurr) / 200, percent, 0.6) << chance;
  }
}

TEST(Combat, SoldiersFollowHitPoints) {
  // A soldier who is partly hurt still counts, so 101 / 50 rounds up to 3, and a negative rest
  // gives 0. The last pair guards the rounding: 0.1 * 3 / 0.1 is a hair above 3 in doubles, and a
  // plain ceiling would make it 4.
  const std::tuple<double, double, int> cases[] = {{50, 101, 3}, {50, 100, 2}, {50, 0, 0},
                                                   {50, -7, 0},  {18, 106, 6}, {0.1, 0.1 * 3, 3}};
  for (const auto& [each, left, soldiers] : cases) {
    BattleUnit unit;
    unit.Blood = each;
    unit.BloodsCurr = left;
    unit.recount();
    EXPECT_EQ(unit.NumCurr, soldiers) << left;
  }
}

}  // namespace
}  // namespace vesk::test
