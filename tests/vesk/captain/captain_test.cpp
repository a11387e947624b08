/*
 * Checks what a commander's ability changes in a stack of soldiers, what an appointed commander
 * brings on the map, and how a commander is signed on the captain screen. The Abilities tests call
 * the rules directly: with() builds one stack, applies the bonuses and returns it for comparison.
 * The Tavern tests drive a staged game: they prepare the save, open the screen, tap its keys and
 * read back the rows that were written. A captain model follows later changes of the player data,
 * so one model serves a whole test.
 */
#include <gmock/gmock.h>

#include "support/rules_fixture.h"
#include "support/stage.h"
#include "vesk/captain/ability_model.h"
#include "vesk/captain/captain_model.h"

namespace vesk {
namespace {

using testing::Contains;
using testing::ElementsAre;

class Abilities : public test::RulesTest {
 protected:
  // Attack 5 to 30, 50 hit points, 4 of 10 soldiers, a skill of power 15.
  StackStats with(CommanderAbility ability, double cooldown = 3.5, int soldiers = 4) {
    // Ten is the size of the full stack and soldiers the part still standing, so BloodsMax is
    // expected at ten times Blood and BloodsCurr at soldiers times Blood.
    StackStats stack{"recruit", {5, 30}, 0, 10, soldiers, 0, 0, {}, cooldown};
    stack.setBlood(50);
    stack.Skill.atk = 15;
    stack.Skill.colddown = cooldown;
    CommanderConf commander;
    commander.tmpSkillType = ability;
    battleCaptainBonuses(std::array{&stack}, &commander, playerData, random);
    return stack;
  }
};

TEST_F(Abilities, EachKindChangesItsOwnNumbersOfAnyClass) {
  using enum SkillType;
  // Fractions raise or shorten by a share, and most results are cut to whole numbers: a cooldown
  // of 3.5 less 5% is 3.325 and gives 3, an attack of 30 plus 5% is 31.5 and gives 31, a skill of
  // 15 plus half is 22.5 and gives 22. The cooldown does not drop below 1, even at 0.35. Blood
  // reads 0.05 as a share, 50 to 52.5 uncut, but 2 as points, 50 to 52. The last row lists kinds
  // that leave a battle stack alone.
  const struct {
    std::vector<SkillType> kinds;
    double value;
    std::array<double, 5> minMaxBloodPowerCooldown;
  } cases[] = {
      {{cd}, 0.05, {5, 30, 50, 15, 3}},
      {{cd}, 0.9, {5, 30, 50, 15, 1}},
      {{atk}, 3, {8, 33, 50, 15, 3.5}},
      {{atkPercent, assassin, gun, longrange}, 0.05, {5, 31, 50, 15, 3.5}},
      {{blood}, 0.05, {5, 30, 52.5, 15, 3.5}},
      {{blood}, 2, {5, 30, 52, 15, 3.5}},
      {{bloodPercent, soldiers}, 0.25, {5, 30, 62, 15, 3.5}},
      {{master, shield, doctor, biological}, 0.5, {5, 30, 50, 22, 3.5}},
      {{money, crystal, gas, supplyPort, transfer}, 0.5, {5, 30, 50, 15, 3.5}},
  };
  for (const auto& c : cases) {
    for (const SkillType kind : c.kinds) {
      SCOPED_TRACE(nameOf(kind));
      const StackStats s = with({kind, c.value});
      EXPECT_EQ((std::array{s.ATK.min, s.ATK.max, s.Blood, s.Skill.atk, s.Skill.colddown}),
                c.minMaxBloodPowerCooldown);
      // The totals must be worked out after Blood was raised: 52.5 has to give 525 for the full
      // stack and 210 for four soldiers. Speed has to follow the shortened cooldown in the same
      // way.
      EXPECT_EQ(std::tuple(s.Speed, s.BloodsMax, s.BloodsCurr),
                std::tuple(s.Skill.colddown, s.Blood * 10, s.Blood * 4));
    }
  }
  // A cooldown already at 1 cannot be shortened further: 0.95 goes back up to 1.
  EXPECT_EQ(with({cd, 0.05}, 1).Speed, 1);
  EXPECT_EQ(with({cd, 0.05}, 0).Speed, 0) << "a skill that is never cast stays so";
}

TEST_F(Abilities, TheRefillAddsAtLeastOneUpToTheCapacityAndNeverLowersAStack) {
  playerData.sqliteUpdateMapGetArmy("barracksb", 4);  // 50 soldiers
  // Each case is the number before the refill, then the lowest and highest number after it. From 4
  // the refill adds one to ten; from 45 the capacity of 50 cuts it to five. An empty stack is not
  // revived, and one above the capacity keeps its 200.
  const std::pair<int, std::pair<int, int>> cases[] = {
      {0, {0, 0}}, {4, {5, 14}}, {45, {46, 50}}, {50, {50, 50}}, {200, {200, 200}}};
  for (const auto& [before, range] : cases) {
    // The refill is random, so many draws are gathered and the two ends of the ordered set
    // compared with the range. A single draw could not show that both ends are reached.
    std::set<int> seen;
    for (int draw = 0; draw < 300; ++draw) {
      const StackStats stack = with({SkillType::supply, 0.1}, 1, before);
      // Added soldiers arrive with full health, 50 points apiece.
      ASSERT_EQ(stack.BloodsCurr, 50 * stack.NumCurr);
      seen.insert(stack.NumCurr);
    }
    EXPECT_EQ(std::pair(*seen.begin(), *seen.rbegin()), range) << before;
  }
}

TEST_F(Abilities, OnTheMapOnlyTheAppointedCommanderCounts) {
  const struct {
    const char* id;
    IdMap<double> loot;
    bool transfers;
    std::optional<double> supply;
  } cases[] = {{"Nathaniei", {{"gas", 0.2}}, false, {}},
               {"Chesterton", {}, true, {}},
               {"Margaret", {}, false, 0.1},
               {"of another build", {}, false, {}}};
  for (const auto& c : cases) {
    // Appointed here and dismissed at the end of the round, so that no two commanders of the table
    // are in office together and each result belongs to one of them.
    playerData.sqliteUpdateCommander(c.id, true);
    EXPECT_EQ(getBattleWinAddRes(playerData), c.loot);
    EXPECT_EQ(isHaveTransferCap(playerData), c.transfers);
    EXPECT_EQ(addSupplyPort(playerData), c.supply);
    playerData.sqliteUpdateCommander(c.id, false);
  }
}

class Tavern : public testing::Test, protected test::Stage {};

TEST_F(Tavern, APassSignsTheFirstCommanderAndIsKeptButHidden) {
  const CaptainModel captain(playerData(), game().bus);
  EXPECT_FALSE(captain.canSignAny());
  setItems({{"tavernPass", 1}});
  EXPECT_TRUE(captain.canSignAny());
  navigator().openCaptain();
  MyBtnClass& row = button("captainBaldwin");
  EXPECT_TRUE(row.hasRedDot());

  tap(row);
  // Counted after the dialog has opened, so the difference covers the confirmation alone. A single
  // commit means that the new commander and the change to the pass reach the file together or not
  // at all.
  const unsigned commits = save.commits();
  tapKey("confirm");
  EXPECT_EQ(save.commits(), commits + 1);
  EXPECT_EQ(save.row("SELECT id, issel, ishave, isselected FROM commander"),
            "Baldwin|false|true|false");
  // The pass is not used up: its number stays 1, and only its flag for the city is cleared.
  EXPECT_EQ(save.row("SELECT num, isShowCity FROM item WHERE id = 'tavernPass'"), "1|false");
  EXPECT_FALSE(row.hasRedDot() || row.isEnable() || findKey("dialog") || captain.canSignAny());
  EXPECT_TRUE(captain.isAsACaptain());
  EXPECT_THAT(logLines(), Contains("Captain " + tables().commanderConf.at("Baldwin").name + " " +
                                   words().SingSucc));
}

TEST_F(Tavern, OwnedBarracksBringTheOfferAndThePriceDecidesTheSigning) {
  playerData().sqliteUpdateCommander("Webb");
  playerData().sqliteUpdateMapGetArmy("barracksb", 6, false);
  for (const char* id : {"macsoldfac", "marinesb"}) playerData().sqliteUpdateMapGetArmy(id, 1);
  const CaptainModel captain(playerData(), game().bus);
  const auto* webb = tables().commanderConf.find("Webb");
  // Webb is listed because he is already signed; the barracks owned so far bring no further offer.
  EXPECT_THAT(captain.listed(), ElementsAre(webb));
  playerData().sqliteUpdateMapGetArmy("wandersb", 1);
  // Needham stands before Webb, who was signed earlier, so the list does not go by the order of
  // signing.
  EXPECT_THAT(captain.listed(), ElementsAre(tables().commanderConf.find("Needham"), webb));

  // One coin short of the price of 50. The offer still opens, but the price is coloured and the
  // confirmation takes nothing.
  setItems({{"money", 49}});
  navigator().openCaptain();
  EXPECT_FALSE(button("captainNeedham").hasRedDot());
  tapKey("captainNeedham");
  const std::string& money = tables().itemConf.at("money").name;
  EXPECT_EQ(byText(money + " x50").color(), colors::notEnough);
  tapKey("confirm");
  EXPECT_THAT(toasts(), ElementsAre(money + " insufficient"));
  EXPECT_EQ(save.item("money"), 49);

  // One coin more than the price, so the remainder shows that exactly 50 were taken.
  setItems({{"money", 51}});
  tapKey("captainNeedham");
  tapKey("confirm");
  EXPECT_EQ(save.item("money"), 1);
  EXPECT_THAT(save.rows("SELECT id FROM commander"), ElementsAre("Webb", "Needham"));
}

TEST_F(Tavern, ACommandersBarracksStillCountsOnceItIsAdvancedAway) {
  const struct {
    const char* barracks;
    const char* technology;  // of its advanced form
    ItemCounts price;        // of the advance, and then of the signing
    const char* commander;
    std::vector<const char*> others;  // for the number of barracks owned
  } cases[] = {
      {"wandersb", "ironfist1", {{"money", 4800}}, "Blake", {"barracksb", "marinesb", "scoutb"}},
      {"engineegsb",
       "artillery1",
       {{"crystal", 1000}, {"gas", 1300}, {"money", 2000}},
       "Simon",
       {"barracksb", "marinesb", "scoutb", "medicb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commander);
    reenter();
    playerData().sqliteUpdateBasic("food");  // opens the military base
    for (const char* id : c.others) playerData().sqliteUpdateMapGetArmy(id, 1);
    // The barracks is put at its top level and its technology marked as made before the city
    // opens, to have the advance on offer there.
    playerData().sqliteUpdateMapGetArmy(c.barracks, tables().army.at(c.barracks).topLevel());
    playerData().sqliteUpdateMake(c.technology, true);
    ItemCounts items = c.price;
    items["tavernPass"] = 1;
    setItems(items);

    navigator().openCity();
    tapKey("city4");
    // Screens take no touch while they slide, so the next tap has to wait until the movement is
    // over.
    advance(0.6);
    tapKey(std::string("armyui") + c.barracks);
    tapKey("advance");
    advance(3);  // the notice goes
    // The advance clears ishave on the old barracks. A rule that looked at this flag alone would
    // now withdraw the commander whom the rest of the test signs.
    EXPECT_EQ(save.row(std::string("SELECT ishave FROM army WHERE armsid = '") + c.barracks + "'"),
              "false");
    tapKey("armyuiCloseBtn");
    advance(0.6);
    tapKey("city5");
    advance(0.6);
    const std::string row = std::string("captain") + c.commander;
    EXPECT_TRUE(button(row).hasRedDot());
    tapKey(row);
    tapKey("confirm");
    EXPECT_EQ(
        save.row(std::string("SELECT ishave FROM commander WHERE id = '") + c.commander + "'"),
        "true");
  }
}

}  // namespace
}  // namespace vesk
