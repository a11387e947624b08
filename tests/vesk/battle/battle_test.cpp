/*
 * Tests battles without a screen, from single rules to thousands of random armies. Bout builds
 * small sides by hand; Sides makes them from the game's tables and a saved player. A Battle is
 * fought in one go or advanced in steps and reports to a BattleListener, here the Referee, which
 * counts broken rules. The seed fixes the course, so a battle can be repeated and compared
 * exactly.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "bout.h"
#include "support/rules_fixture.h"
#include "vesk/battle/encounter_model.h"

namespace vesk::test {
namespace {

using enum SkillEffectType;
using enum TalentEffectType;
constexpr SkillTarget kOwn = SkillTarget::Own;
constexpr SkillTarget kEnemy = SkillTarget::Enemy;

TEST(Battle, EndsWhenAnActionFindsASideBeaten) {
  struct Case {
    const char* name;
    Stacks own;
    Bout::Against against;
    Stacks enemy;
    bool isWin;
    double at;
  };
  const auto m = Bout::Monster;
  const auto r = Bout::Army;
  // Cast at 4, it kills by a tick at 5. A poisoner that lives wins with its next action, at 8; if
  // both sides die of ticks nobody is left to act, and the battle is lost at 5.
  const Stack poisoner{.every = 10, .skill = skillOf(jianxue, 10, 3, kEnemy, 1, 4)};
  // Turns a blow back on the striker, who dies at 2. Against an army that decides at once; against
  // a monster the win waits for this unit's own action at 5.
  const Stack thorny{.every = 5, .talents = {{fantan, {0, 100}}}};
  // Two of these never beat each other, so the battle runs to its time limit and counts as lost.
  const Stack healer{.every = 1, .skill = skillOf(jiaxue, 5, 0, kOwn, 1, 1)};
  // A stun pauses the rival's swing and does not restart it. Of 4.5 seconds 3 have passed at the
  // first stun; the swing goes on from 5 to 6, pauses until 8 and lands at 8.5.
  const Stack stunner{.skill = skillOf(xuanyun, 0, 2, kEnemy, 1, 3)};
  // clang-format off
  const Case cases[] = {
    {"a killing skill", {{.skill = skillOf(jianxue, 10, 0, kEnemy, 1, 2.5)}}, m, {{.every = 3}}, true, 2.5},
    {"the squad acts first in a tie", {{.atk = 10, .every = 2}}, m, {{.atk = 10, .every = 2}}, true, 2},
    {"a squad without soldiers", {{.num = 0, .every = 1}}, m, {{.every = 4}}, false, 4},
    {"no squad", {}, m, {{.every = 4}}, false, 4},
    {"a monster dead of a tick", {poisoner}, m, {{.every = 6}}, true, 8},
    {"a squad dead of a tick", {{.every = 6}}, m, {poisoner}, false, 8},
    {"both dead of ticks", {poisoner}, m, {poisoner}, false, 5},
    {"both armies dead of ticks", {poisoner}, r, {poisoner}, false, 5},
    {"a monster dead of its own blow", {thorny}, m, {{.every = 2}}, true, 5},
    {"a rival dead of its own blow", {thorny}, r, {{.every = 2}}, true, 2},
    {"both dead of one blow", {thorny}, m, {{.atk = 10, .every = 2}}, false, 2},
    {"both armies dead of one blow", {{.atk = 10, .every = 2}}, r, {thorny}, false, 2},
    {"no rival", {{.every = 1}}, r, {}, true, 0},
    {"no army at all", {}, r, {}, false, 0},
    {"a rival without soldiers", {{.every = 1.5}}, r, {{.num = 0}}, true, 1.5},
    {"stuns put the blow off", {stunner}, r, {{.atk = 10, .every = 4.5}}, false, 8.5},
    {"healers that outlast each other", {healer}, r, {healer}, false, Battle::kLongestSeconds},
  };
  // clang-format on
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Bout bout(each.own, each.against, each.enemy);
    EXPECT_EQ(bout.battle.fight(), each.isWin);
    EXPECT_EQ(bout.battle.seconds(), each.at);
  }
}

TEST(Battle, TheFirstOfTwoStunsToEndFreesTheUnit) {
  const SkillConf brief = skillOf(xuanyun, 0, 1);
  const SkillConf lasting = skillOf(xuanyun, 0, 9);
  // The monster has 2 of its 4 seconds left when both stuns begin at 2. The brief one ends at 3
  // and frees it, so the blow falls at 5; the longer stun has no further hold.
  Bout bout({{}}, Bout::Monster, {{.atk = 10, .every = 4}});
  bout.battle.advance(2);
  bout.battle.addBuff(bout['X'], lasting, 1);
  bout.battle.addBuff(bout['X'], brief, 1);
  bout.battle.fight();
  EXPECT_EQ(bout.battle.seconds(), 5);
}

TEST(Battle, AStunThatOutlastsItRestartsNothing) {
  const SkillConf stun = skillOf(xuanyun, 0, 2);
  Bout bout({{.atk = 10, .every = 1}, {.every = 0.5}}, Bout::Monster, {{}});
  // The stun would end at 2, but the first unit wins the battle at 1.
  bout.battle.addBuff(bout['b'], stun, 1);
  bout.battle.advance(1);
  ASSERT_EQ(bout.battle.isWin(), true);
  // Takes out what was recorded up to the decision, so the last check covers what comes after it.
  bout.seen();
  bout.battle.advance(10);
  EXPECT_EQ(bout.seen(), "");
}

// Holds a battle to what must always be true of it, and sums up its course.
class Referee : public BattleListener {
 public:
  int fouls = 0;
  int decisions = 0;
  double course = 0;

 private:
  // Once the battle is decided, any further report that is checked here counts as a foul too.
  void foulIf(bool broken) { fouls += broken || decisions > 0; }
  // Remembers deaths between reports: onHurt() sets it, and onRecount() uses it to catch a unit
  // that comes back to life.
  bool& wasDead(const BattleUnit& unit) { return dead_[int(unit.camp)][unit.slot]; }

  void onRecount(const BattleUnit& unit) override {
    // A wounded soldier still counts as one: with 10 Blood each, 41 left make 5 soldiers.
    foulIf(unit.NumCurr != std::max(0.0, std::ceil(unit.BloodsCurr / unit.Blood)));
    foulIf(unit.BloodsCurr > unit.BloodsMax);
    foulIf(wasDead(unit) && (unit.NumCurr > 0 || !unit.isDead));
  }
  void onHurt(const BattleUnit& unit) override {
    foulIf(unit.isDead != (unit.NumCurr == 0));
    foulIf(unit.isDead && (!unit.isFrozen || !unit.buffs.empty()));
    wasDead(unit) = unit.isDead;
  }
  void onCast(const BattleUnit& unit) override { foulIf(unit.isDead || unit.isFrozen); }
  void onBuffsChanged(const BattleUnit& unit) override {
    foulIf(unit.isDead && !unit.buffs.empty());
  }
  void onAmount(const BattleUnit& unit, double amount, bool) override {
    foulIf(unit.isDead && amount > 0);
    // The fading weight makes the sum depend on order as well as amounts: in the first slot, 10
    // then 20 gives 29.9, but 20 then 10 gives 29.8.
    course = course * 0.99 + amount * double(unit.slot + 1);
  }
  void onDecided(bool) override { ++decisions; }

  bool dead_[2][kSideSlots] = {};
};

class Sides : public RulesTest {
 protected:
  // Any unit types, a third of them with a skill of any shape, and any talents.
  BattleSide anyArmy(Random& dice) const {
    BattleSide side;
    TalentTable talents;
    for (int stacks = dice.between(1, 6); stacks > 0; --stacks) {
      const UnitType& type = tables.arms.begin()[dice.between(0, int(tables.arms.size()) - 1)];
      side.push_back(armyUnit(tables, {type.id, dice.between(0, 20)}, 20));
      if (dice.between(0, 2) == 0) reshape(side.back().Skill, dice);
      talents[type.pic][TalentEffectType(dice.between(0, int(zhiliaoAdd)))] = {
          dice.between(0, 6) / 2.0, double(dice.between(0, 200))};
    }
    // Applied after the loop, when the table is complete: talents belong to a pic, so a later
    // stack's draw also serves earlier stacks of the same pic.
    xingtuBonuses(side, talents);
    return side;
  }

  static void reshape(SkillConf& skill, Random& dice) {
    skill.tType = SkillEffectType(dice.between(0, int(xuanyun)));
    skill.target = SkillTarget(dice.between(1, 2));
    skill.duration = dice.between(0, 4);
    skill.tagNum = dice.between(1, 4);
  }
};

TEST_F(Sides, TenThousandBattlesKeepTheRulesAtAnyFrameRate) {
  int wins = 0;
  for (std::uint64_t seed = 0; seed < 10'000; ++seed) {
    // All random choices come from the seed, so a seed printed by a failure replays its battle
    // alone.
    Random dice(seed);
    const BattleSide own = anyArmy(dice);
    BattleSide enemy = anyArmy(dice);
    // Made before the enemy is replaced, because it borrows the skill of that army's first stack.
    const MonsterRecord record{.atkMin = 20,
                               .atkMax = dice.between(20, 900),
                               .blood = dice.between(50, 5000),
                               .speed = 2.5,
                               .tagNum = dice.between(1, 4),
                               .num = 30,
                               .skill = enemy.front().Skill.id};
    // Even seeds meet a monster, odd ones a second army.
    if (seed % 2 == 0) {
      enemy = monsterSide(tables, record);
      reshape(enemy.front().Skill, dice);
    }
    Referee referee;
    Battle battle(own, enemy, seed, &referee);
    wins += battle.fight();
    ASSERT_EQ(referee.fouls, 0) << seed;
    ASSERT_EQ(referee.decisions, 1) << seed;

    // Multiples of 99 are even and odd in turn, so both kinds of enemy are fought again in uneven
    // steps of up to 0.3 seconds.
    if (seed % 99 != 0) continue;
    Referee again;
    // isWin() is empty until the decision, so the loop below runs while the battle is open and not
    // while it is being lost.
    Battle watched(own, enemy, seed, &again);
    while (!watched.isWin()) watched.advance(dice.real(0, 0.3));
    // Exact equality is meant: the steps may change neither an amount nor the order of two.
    ASSERT_EQ(again.course, referee.course) << seed;
    ASSERT_EQ(watched.seconds(), battle.seconds()) << seed;
  }
  EXPECT_THAT(wins, testing::AllOf(testing::Gt(3000), testing::Lt(7000)));
}

TEST_F(Sides, TheSquadHasItsStoredCountsAndKeepsOnlyItsLosses) {
  // These counts differ from the stored ones on purpose: the side takes 3 marines from the store,
  // not 99, and no scouts, since none are stored.
  playerData.player.hero.member = {{"marines", 99}, {"scout", 5}, {"recruit", 0}};
  playerData.sqliteUpdateMapGetArms("marines", 3);
  playerData.sqliteUpdateMapGetArms("recruit", 2);
  BattleSide side = squadSide(playerData, random);
  ASSERT_EQ(side.size(), 3u);
  const int blood = tables.arms.at("marines").blood;
  EXPECT_EQ(side[0].BloodsCurr, 3 * blood);
  EXPECT_EQ(side[0].BloodsMax, playerData.unitCapacity("marines") * blood);
  EXPECT_EQ(side[1].NumCurr, 0);

  side[0].NumCurr = side[0].Hero.num = 1;
  // Recruits grow from 2 to 4. The squad entry follows, but the gain is neither reported as a loss
  // nor added to the store.
  side[2].NumCurr = side[2].Hero.num = 4;
  EXPECT_EQ(saveSurvivors(playerData, side), (UnitStacks{{"marines", 2}}))
      << "a gain is no negative loss";
  EXPECT_EQ(playerData.player.hero.member,
            (UnitStacks{{"marines", 1}, {"scout", 0}, {"recruit", 4}}));
  reload();
  EXPECT_EQ(playerData.arms, (IdMap<ArmsRow>{{"marines", {1}}, {"recruit", {2}}}));
}

TEST_F(Sides, LitTalentsAddUpAfterTheCommandersBonus) {
  TalentTable table;
  addXingTu(table, {.attr1 = 0.1, .attr2 = 5, .tType = wulibaoji});
  addXingTu(table, {.attr1 = 0.2, .attr2 = 8, .tType = wulibaoji});
  // The attr2 values add up to 13, while attr1 ends at 0.2 and not at the sum, 0.3.
  EXPECT_EQ(table[ArmsClass{}][wulibaoji], (TalentEntry{0.2, 13}));

  const auto commander = std::ranges::find(tables.commanderConf, SkillType::soldiers,
                                           [](auto& row) { return row.tmpSkillType.kind; });
  ASSERT_NE(commander, tables.commanderConf.end());
  playerData.sqliteUpdateCommander(commander->id, true);
  playerData.sqliteUpdateTalenttrees("dunPstrong", true);
  playerData.sqliteUpdateTalenttrees("dunjiamin3", true);
  // A talent that is not lit must add nothing to the 18 expected below.
  playerData.sqliteUpdateTalenttrees("dunjiamin4", false);
  playerData.sqliteUpdateMapGetArms("marines", 2);
  playerData.player.hero.member = {{"marines", 0}};

  const double base = tables.arms.at("marines").blood;
  // The commander's share is taken of the base value and rounded down before the talents' fixed 18
  // is added for each soldier.
  const double raised = std::floor(base + base * commander->tmpSkillType.value);
  EXPECT_EQ(squadSide(playerData, random)[0].BloodsCurr, 2 * (raised + 18));
  // No commander counts here, and the unknown unit is dropped, which puts the marines at index 0.
  EXPECT_EQ(testSide(playerData, {{"nobody", 1}, {"marines", 2}})[0].BloodsCurr, 2 * (base + 18));
}

TEST_F(Sides, ARivalsArmyIsBounded) {
  const UnitType& type = tables.arms.at("marines");
  const SkillConf& skill = tables.skill.at(type.skill);
  ArenaTeam team{.heros = UnitStacks(9, {type.id, 10}), .captainid = "nobody"};
  // The stack of -1 is dropped and the others move up: side[0] is heros[1] with 10 soldiers, and
  // side[1] is heros[2], cut to 100,000.
  team.heros[0].num = -1;
  team.heros[2].num = std::numeric_limits<int>::max();
  // Each hostile value meets its own bound: the negative addHp changes nothing, addAtk stops at a
  // million, Speed does not fall below 1, and entries with NaN or infinity vanish. The ordinary
  // addjineng and fanwuli pass through.
  team.xingtu[type.pic] = {{addHp, {0, -double(type.blood)}},
                           {addAtk, {0, 1e300}},
                           {addjineng, {0, 2}},
                           {jianCD, {0, 50}},
                           {fantan, {0, std::nan("")}},
                           {Nci, {INFINITY, 1}},
                           {fanwuli, {0, 3}}};
  const BattleSide side = arenaSide(playerData, team, random);
  ASSERT_EQ(side.size(), kSideSlots);
  EXPECT_EQ(side[0].BloodsMax, 10 * type.blood);
  EXPECT_EQ(side[0].ATK.max, type.atkMax + 1e6);
  EXPECT_EQ(side[0].Skill.atk, skill.atk + 2);
  EXPECT_EQ(side[0].Speed, 1);
  EXPECT_EQ(side[0].xingtu, (ClassTalents{{fanwuli, {0, 3}}}));
  EXPECT_EQ(side[1].NumCurr, 100'000);
  // An unknown unit ends in an exception here, whereas testSide() leaves it out.
  EXPECT_THROW(arenaSide(playerData, {.heros = {{"nobody", 1}}}, random), std::out_of_range);
}

TEST_F(Sides, TheMonsterIsTheVariantThatWasShownOrAny) {
  Encounter encounter{.map = *tables.GetMapRes(1), .monsterid = "a/pb"};
  IdSet chosen;
  // With no index set, a variant is drawn at random; repeated draws must show both.
  for (int i = 0; i < 30; ++i) chosen.insert(encounter.chooseMonster(random));
  EXPECT_EQ(chosen, (IdSet{"a", "b"}));
  // The index counts from 1, so 2 gives "b"; 0 and 3 lie outside the two variants and give an
  // empty id.
  for (const auto& [index, id] : {std::pair(2, "b"), {3, ""}, {0, ""}}) {
    encounter.monsteridx = index;
    EXPECT_EQ(encounter.chooseMonster(random), id);
  }
}

}  // namespace
}  // namespace vesk::test
