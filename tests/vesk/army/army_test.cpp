/*
 * Tests the barracks at two levels. ArmyOffer runs an ArmyModel on a small table written here and
 * follows which barracks are listed as levels, items and advances change. MilitaryBase taps a row
 * of the army screen and checks what the purchase did to the save, the squad, the texts and the
 * guide's glare. In both, soldiers in store and soldiers in the squad are separate records.
 */
#include <gmock/gmock.h>

#include "support/rules_fixture.h"
#include "support/stage.h"
#include "vesk/army/army_model.h"

namespace vesk {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Five barracks, one for each way into the list: "base" can advance, "advanced" is reached from
// it, "after" needs base at level 1, "waived" names needs that this table cannot meet, and "found"
// shows up with 2 gas. The tables are static because fixtures keep a reference to them.
const Tables& smallBase() {
  static const Tables tables = [] {
    // A barracks of a single level, so one lvUp() finishes it. Doubled braces come out of
    // fmt::format as single ones; the last placeholder takes the links and needs.
    const auto barracks = [](std::string unit, std::string links) {
      return fmt::format(
          R"([{{"lv": 1, "name": "n", "desc": "d", "armsid": "{}", "sortid": 1, "conditions": {{}},)"
          R"( "peoplenum": 5, "needitemid": [], {}}}])",
          unit, links);
    };
    const std::string plain = R"("advancedId": "", "advancedUpperId": "", )";
    return test::DataOverlay()
        .replace(
            "army",
            fmt::format(
                R"({{"base": {}, "advanced": {}, "after": {}, "waived": {}, "found": {}}})",
                barracks("recruit", R"("advancedId": "advanced", "advancedUpperId": "", )"
                                    R"("needarmid": {}, "showItem": {})"),
                barracks("scout", R"("advancedId": "", "advancedUpperId": "base", )"
                                  R"("needarmid": {}, "showItem": {})"),
                barracks("marines", plain + R"("needarmid": {"base": 1}, "showItem": {})"),
                barracks("engins",
                         plain + R"("needarmid": {"barracksb": 1, "base": 9}, "showItem": {})"),
                barracks("medicals", plain + R"("needarmid": {}, "showItem": {"gas": 2})")))
        .load();
  }();
  return tables;
}

class ArmyOffer : public test::RulesTest {
 protected:
  ArmyOffer() : RulesTest(smallBase()) {}

  std::vector<Id> listed() const {
    std::vector<Id> ids;
    for (const Barracks* barracks : army.listed()) ids.push_back(barracks->id);
    return ids;
  }
  ArmyModel army{playerData, bus};
};

TEST_F(ArmyOffer, FollowsWhatIsOwnedHeldAndAdvancedWithFinishedOnesLast) {
  // "advanced", "after" and "found" still wait for their conditions, while the unmeetable needs of
  // "waived" do not hold it back.
  EXPECT_THAT(listed(), ElementsAre("base", "waived"));
  EXPECT_FALSE(army.advancedUp("base")) << "not built yet";
  ASSERT_TRUE(army.lvUp("base", false) && army.lvUp("waived", false));
  hold({{"gas", 2}});
  // The finished "base" and "waived" move behind the two that can still be built.
  EXPECT_THAT(listed(), ElementsAre("after", "found", "base", "waived"));
  EXPECT_FALSE(army.lvUp("advanced", false)) << "only by advancing";
  ASSERT_TRUE(army.advancedUp("base"));
  // "advanced" has taken the place of "base" and is itself finished. "after" stays although the
  // barracks it needs was replaced.
  EXPECT_THAT(listed(), ElementsAre("after", "found", "advanced", "waived"))
      << "advancing closes no line";
  // None of these steps, lvUp() with false included, puts soldiers into the squad.
  EXPECT_THAT(playerData.player.hero.member, IsEmpty());
}

class MilitaryBase : public testing::Test, protected test::Stage {
 protected:
  MyBtnClass& row() { return button("armyuibarracksb"); }
};

TEST_F(MilitaryBase, TheGuidesFirstBarracksIsPaidFilledAndPutIntoTheSquad) {
  // The step is set before the screen opens, so the row is already marked for the guide when it
  // appears.
  setStep(WizardStep::Barracks);
  navigator().openArmy();
  EXPECT_TRUE(row().hasRedDot() && findKey("glare", &row()));

  const unsigned commits = save.commits();
  tap(row());
  // Price, barracks, soldiers and squad go into one commit, so a failure cannot leave a part of
  // them behind.
  EXPECT_EQ(save.commits(), commits + 1);
  EXPECT_EQ(save.item("crystal"), 7);
  EXPECT_EQ(save.row("SELECT armsid, lv, ishave FROM army"), "barracksb|1|true");
  EXPECT_EQ(save.row("SELECT armsid, num FROM arms"), "recruit|10");
  EXPECT_EQ(save.player("$.hero.member"), R"([{"id":"recruit","num":10}])");
  EXPECT_FALSE(row().hasRedDot());
  EXPECT_TRUE(findKey("glare", &byKey("armyuiCloseBtn")));
  EXPECT_TRUE(findKey("popup"));
  const Barracks& conf = tables().army.at("barracksb");
  EXPECT_THAT(logLines(), Contains("1" + words().Lv + conf.name + " " + words().BuildSuccess +
                                   conf.level(1).desc));
}

TEST_F(MilitaryBase, ALevelWantsItsTechnologyFirstThenItsPriceAndRefillsForFree) {
  playerData().sqliteUpdateMapGetArmy("barracksb", 1);
  playerData().sqliteUpdateMapGetArms("recruit", 2);
  // One crystal short of the price, yet the first tap names the technology: that need is checked
  // before the price.
  setItems({{"crystal", 2}});
  navigator().openArmy();
  const std::string& technology = tables().make.at("laboratoryb").name;
  const std::string& crystal = tables().itemConf.at("crystal").name;
  EXPECT_EQ(byText(technology + " X1").color(), colors::notEnough);

  tap(row());
  EXPECT_THAT(toasts(), ElementsAre(technology + " insufficient"));
  // Lets the first toast vanish, so the next check sees one toast.
  advance(5);
  playerData().sqliteUpdateMake("laboratoryb", true);
  tap(row());
  EXPECT_THAT(toasts(), ElementsAre(crystal + " insufficient"));
  EXPECT_EQ(save.row("SELECT lv FROM army"), "1");

  setItems({{"crystal", 3}});
  tap(row());
  // The new level fills the stock from 2 to 20 recruits for the 3 crystals of the level alone.
  EXPECT_EQ(save.row("SELECT lv, num FROM army, arms"), "2|20");
  EXPECT_EQ(save.item("crystal"), 0);
  // Outside the guide's step a purchase leaves the squad as it is.
  EXPECT_EQ(save.player("$.hero.member"), "[]");
}

TEST_F(MilitaryBase, AdvancingReplacesTheBarracksAndMovesItsStackToTheSquadsEnd) {
  playerData().sqliteUpdateMapGetArmy("barracksb", 6);
  playerData().sqliteUpdateMapGetArms("recruit", 40);
  playerData().sqliteUpdateMake("jipaozhanjia", true);
  playerData().player.hero.member = {{"recruit", 40}, {"marines", 3}};
  // One gas below the price of 200: the tap then opens no dialog and shows no toast.
  setItems({{"crystal", 300}, {"gas", 199}});
  navigator().openArmy();
  tap(row());
  EXPECT_FALSE(findKey("dialog"));
  EXPECT_THAT(toasts(), IsEmpty());

  setItems({{"gas", 200}});
  tap(row());
  tapText(words().Cancel);
  // Cancelling takes nothing, so the same means pay for the second attempt.
  EXPECT_EQ(save.item("gas"), 200);
  tap(row());
  tapKey("advance");
  EXPECT_FALSE(findKey("dialog"));
  EXPECT_EQ(row().labName->text(), tables().army.at("macsoldfac").name);
  EXPECT_EQ(save.item("crystal") + save.item("gas"), 0);
  // The old barracks keeps its row and level but is no longer owned; the new one starts at level
  // 1.
  EXPECT_THAT(save.rows("SELECT armsid, lv, ishave FROM army"),
              ElementsAre("barracksb|6|false", "macsoldfac|1|true"));
  // The 40 recruits stay in store. In the squad their stack gives way to the new unit's, which is
  // added behind the marines.
  EXPECT_THAT(save.rows("SELECT armsid, num FROM arms"),
              ElementsAre("recruit|40", "machinesold|26"));
  EXPECT_EQ(save.player("$.hero.member"),
            R"([{"id":"marines","num":3},{"id":"machinesold","num":26}])");
}

}  // namespace
}  // namespace vesk
