/*
 * Checks the rules behind the fortress without its screens: prices and refills of soldiers, the
 * choice of the next map, honors, the unit sheet and the strength grades. The CastleRules fixture
 * loads tables with patched prices and events and joins a castle model and an honor model to the
 * same player data. The tests change that data, call a model, and compare both its answer and the
 * rows in the save.
 */
#include <gmock/gmock.h>

#include "support/rules_fixture.h"
#include "vesk/castle/castle_model.h"
#include "vesk/castle/honor_model.h"
#include "vesk/castle/unit_sheet_model.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using State = HonorModel::State;

const Tables& withDiscounts() {
  // Static, so the tables are loaded once and the returned reference stays valid for every fixture
  // that is built on it.
  static const Tables tables =
      test::DataOverlay()
          .patch("arms", R"({"recruit": {"consume": {"crystal": 2, "gas": 1, "money": null}}})")
          .patch("randomeventsConf", R"({"buygas": {"type": "chengben", "effect": 0.1},
                                         "buycrystal": {"type": "chengben", "effect": 0.19}})")
          .load();
  return tables;
}

class CastleRules : public test::RulesTest {
 protected:
  CastleRules() : RulesTest(withDiscounts()) {}

  // Declared before the castle model, which is handed a reference to it: members are built in this
  // order.
  HonorModel honors{playerData};
  CastleModel castle{playerData, bus, honors};
};

TEST_F(CastleRules, TakenEventsLowerTheRecruitsPrice) {
  playerData.sqliteUpdateMapGetArmy("barracksb", 2);
  playerData.sqliteUpdateMapGetArms("recruit", 5);
  playerData.sqliteUpdaterandomEvents("buygas", 0, false);
  // Exactly the reduced price of 15 recruits. Crystal costs 30 less 10%, which is 27; gas costs 15
  // less 1.5, cut to 1, which is 14. At the full price 27 crystal would pay for 13 recruits only,
  // yet the purchase of 15 has to succeed.
  hold({{"crystal", 27}, {"gas", 14}});
  EXPECT_EQ(castle.affordableRecruits("recruit"), 13) << "at the full price";
  EXPECT_THAT(castle.recruitPrices("recruit", 15),
              ElementsAre(RecruitPrice{"crystal", 30, 3}, RecruitPrice{"gas", 15, 1}));
  EXPECT_EQ(castle.buyArms("recruit", 15),
            (Verdict{true, itemName("crystal") + " -27  " + itemName("gas") + " -14  "}));
  EXPECT_EQ(save.row("SELECT num FROM arms"), "20");

  playerData.sqliteUpdaterandomEvents("buycrystal", 0, true);
  // The two events add up to 29%, so 100 gas come to 71. In binary floating point 100 times 0.29
  // falls just short of 29, and a plain cut to a whole number would give 28 off and a price of 72.
  EXPECT_EQ(castle.recruitPrices("recruit", 100).back().due(), 71);
}

TEST_F(CastleRules, TheFreeRefillFillsTheSquadAndItsCopiesOnly) {
  playerData.sqliteUpdateMapGetArmy("barracksb", 3);
  playerData.sqliteUpdateMapGetArms("scout", 1);
  playerData.player.hero.member = {{"recruit", 0}, {"marines", 0}};
  castle.FillUpArms();
  // Both places are filled: the copies in the squad and the rows in the save. The scout is not in
  // the squad and keeps its single soldier.
  EXPECT_EQ(playerData.player.hero.member, (UnitStacks{{"recruit", 30}, {"marines", 14}}));
  EXPECT_THAT(save.rows("SELECT armsid, num FROM arms"),
              ElementsAre("scout|1", "recruit|30", "marines|14"));
}

TEST_F(CastleRules, ASortieLeavesMapOneOnlyOnceTheGuideHasItsPlaces) {
  playerData.player.hero.member = {{"marines", 9}, {"recruit", 0}};
  EXPECT_EQ(castle.beginSortie(), std::nullopt) << "the squad's copies are no soldiers";
  playerData.sqliteUpdateMapGetArms("recruit", 1);
  playerData.sqliteUpdateSetting(kSettingGuide, true, 3);
  for (const char* place : {"C1", "B1", "A1", "T1"}) {
    // Asked before the place of this round is recorded, so the map is still 1 with three of the
    // four places known. Only the check after the loop sees all four.
    EXPECT_EQ(castle.beginSortie(), 1);
    playerData.sqliteUpdateMapPort(1, place, {}, true);
  }
  EXPECT_EQ(castle.beginSortie(), 2);

  // The places are forgotten again, so that the results below come from the saved map alone.
  playerData.mapPort.clear();
  playerData.sqliteUpdateSetting(kSettingGuide, false, 8);
  // With the guide off, 0 leads to map 1 and 1 to map 2, while 2 and 3 lead to themselves.
  for (const auto& [saved, next] : {std::pair{0, 1}, {1, 2}, {2, 2}, {3, 3}}) {
    playerData.player.mapid = saved;
    EXPECT_EQ(castle.beginSortie(), next);
  }
}

TEST_F(CastleRules, ACounterGivesOneNoticeForEachRaiseThatCrossesATarget) {
  std::vector<Id> notices;
  honors.onReached = [&](const HonorConf& honor) { notices.push_back(honor.id); };
  EXPECT_FALSE(honors.isShowHonor());
  // A count of zero is enough to make the honors visible, though there is nothing to receive yet.
  honors.addHonor("Sacr", 0);
  EXPECT_TRUE(honors.isShowHonor() && !honors.isHaveHonorReceive());
  // These counts add up to 901. Exploration1 and Exploration2 are both reached, but a raise that
  // crosses two targets at once gives one notice, for the first.
  for (const Count cells : {150, 750, 1}) honors.addHonor("Exp", cells);
  // Stars are not summed; the highest value stands. The repeated 2 and the final 4 change nothing,
  // so the raises to 2 and to 6 give the two notices.
  for (const Count stars : {2, 2, 6, 4}) honors.addHonor("Commander", stars);
  EXPECT_THAT(notices, ElementsAre("Exploration1", "Commander1", "Commander2"));
  EXPECT_EQ(honors.honor("Exploration2"), State::Reached);
  EXPECT_THAT(save.rows("SELECT id, num FROM honor"),
              ElementsAre("Sacr|0", "Exp|901", "Commander|6"));
}

TEST_F(CastleRules, AMapHonorNeedsAllItsPlacesOnTheirMap) {
  // The right place on the wrong map, which must not stand in for K8 of map 4, left unvisited by
  // the loop below.
  playerData.sqliteUpdateMapPort(3, "K8", {}, true);
  for (int cell = 1; cell <= 8; ++cell) {
    playerData.sqliteUpdateMapPort(4, fmt::format("K{}", cell), {}, cell < 8);
  }
  EXPECT_FALSE(honors.receiveHonor("map3"));
  playerData.sqliteUpdateMapPort(4, "K8", {}, true);
  // Reaching the honor does not move its progress; receiving it does, from 0/1 to 1/1.
  EXPECT_TRUE(honors.details("map3").ends_with(" 0/1"));
  EXPECT_TRUE(honors.receiveHonor("map3"));
  EXPECT_TRUE(honors.details("map3").ends_with(" 1/1"));
  EXPECT_EQ(save.item("stargem"), 10);
}

TEST_F(CastleRules, TheSheetPutsTalentsBehindTheirNumbersAndListsThoseThatActOnAHit) {
  using enum TalentEffectType;
  std::string text;
  for (const SheetLine& line :
       unitSheet(tables, tables.arms.at("recruit"),
                 {{addHp, {0, 15}}, {jianCD, {0, 0.5}}, {wulibaoji, {0.07, 4}}, {Nci, {3, 9}}})) {
    // Brackets mark the talent spans, so one string shows both the wording and which parts are set
    // apart.
    for (const auto& [span, isTalent] : line) text += isTalent ? "[" + span + "]" : span;
    text += "\n";
  }
  const SkillConf& skill = tables.skill.at("Stimulants");
  EXPECT_EQ(text, "HP 20[(+15)]  SPD 3   ATK 5—7\nSkill：" + skill.name + "  " + skill.desc +
                      "1\nCD：3.5[(-0.5)]\n[Talents：Crit chance damage by  7%  damage 4]\n"
                      "[3rd Ordinary Attack extra damage 9]\n");
}

TEST(Strength, IsJudgedByExactQuotients) {
  using enum Strength;
  // Three of nine is exactly a third and counts as Weakened, three of ten is just below and Low. A
  // third of ten taken in whole numbers would be 3 and put that case one grade too high. Half, as
  // in five of ten, is already Sound.
  const std::tuple<int, int, Strength> cases[] = {{2, 9, Low},  {3, 9, Weakened},  {5, 9, Sound},
                                                  {3, 10, Low}, {4, 10, Weakened}, {5, 10, Sound}};
  for (const auto& [count, capacity, strength] : cases)
    EXPECT_EQ(strengthOf(count, capacity), strength);
}

}  // namespace
}  // namespace vesk
