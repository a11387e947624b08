/*
 * Checks the troop figure, the bag and the transfer button of the map screen, and the lessons of
 * the first sortie and of the transfer. The tests change the squad, the bag or the taken places,
 * let the screen catch up and then read its texts, frames and keys. The transfer button depends on
 * "E4" being taken, so the tests that use it occupy that place or end its chain first. Lessons and
 * transfers also leave marks in the save, which are checked there.
 */
#include <fmt/core.h>

#include "vesk/roam/roam_test.h"

namespace vesk::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

using Panel = RoamTest;

// Half is not yet weak: 5 of 10 stays uncoloured, 4 of 10 turns red and brings the warning. Once
// that has gone, a further loss to 3 does not bring it back.
TEST_F(Panel, WarnsOnceBelowHalfStrength) {
  const auto refreshWith = [this](int troops) {
    playerData().sqliteUpdateMapGetArms("recruit", troops);
    game().bus.fire<Vesk_Events::UpdateMapInfo>();
  };
  openMap(*this, 2);
  refreshWith(6);
  EXPECT_FALSE(showsText(words().BattleWarn));
  refreshWith(5);
  EXPECT_NE(byText("5/10").color(), colors::red);
  refreshWith(4);
  EXPECT_EQ(byText("4/10").color(), colors::red);
  EXPECT_TRUE(showsText(words().BattleWarn));
  advance(8.1);
  refreshWith(3);
  EXPECT_FALSE(showsText(words().BattleWarn));
}

TEST_F(Panel, TheBagPulsesWhenItChangesAndListsLootFirst) {
  // An entry with a count of zero must count as an empty bag: no pulse, and the text for no items.
  temp().item = {{"gas", 0}};
  openMap(*this, 2);
  walk(*this, "u");
  EXPECT_EQ(byKey("itemBankBtn").actionCount(), 0);
  tapKey("itemBankBtn");
  EXPECT_THAT(texts(&byKey("bagItems")), ElementsAre(words().GetItems, words().NoItem));
  tapText(words().Exit);
  // Closing the bag does not free the map at once, so the walk below needs the wait.
  EXPECT_TRUE(roam().isMoveLock());
  advance(0.55);

  temp().item = {{"KroganGem", 1}, {"money", 7}};
  walk(*this, "l");
  EXPECT_EQ(byKey("itemBankBtn").actionCount(), 1);
  tapKey("itemBankBtn");
  const std::string gem = tables().itemConf.at("KroganGem").name + " X1";
  EXPECT_THAT(texts(&byKey("bagItems")),
              ElementsAre(words().GetItems, tables().itemConf.at("money").name + " X7", gem));
  EXPECT_EQ(byText(gem).color(), colors::special);
}

using Transfer = RoamTest;

// The rows share one save, so the transfers counted add up to 2 in the last. Only those paid with
// a device count; the ability is free and the other way costs 5 diamonds. In the third row the
// button shows 1 + 2 = 3 devices, and the one in the bag goes first, leaving 2 in the inventory.
TEST_F(Transfer, IsPaidByAbilityThenBagThenInventoryThenDiamonds) {
  struct Case {
    bool hasAbility;
    Count inBag, devices, diamonds;
    const char* frame;
    std::string after;  // devices, diamonds, transfers counted
  };
  const Case cases[] = {{true, 0, 1, 9, "wuqiongda.png", "1|9|"},
                        {false, 0, 0, 5, "diamond_btn.png", "0|0|"},
                        {false, 1, 2, 9, "num.green.3.png", "2|9|1"},
                        {false, 0, 2, 9, "num.green.2.png", "1|9|2"}};
  occupy(*this, 2, {"E4"});
  for (const Case& each : cases) {
    playerData().sqliteUpdateCommander("Chesterton", each.hasAbility);
    setItems({{"transfer", each.devices}, {"diamond", each.diamonds}});
    temp().item["transfer"] = each.inBag;
    openMap(*this, 2);
    EXPECT_THAT(findFrames(each.frame), SizeIs(1));
    tapKey("transferBtn");
    // The second tap must not be charged again: the last row goes from 2 devices to 1, not to 0.
    tapKey("transferBtn");
    advance(0.6);
    EXPECT_THAT(toasts(), testing::Contains(words().InTransmission));
    EXPECT_FALSE(findKey("map"));
    EXPECT_EQ(
        fmt::format("{}|{}|{}", save.item("transfer"), save.item("diamond"), honor("Delivery")),
        each.after);
    restart();
  }
}

TEST_F(Transfer, NeedsItsPlaceTakenAndItsFare) {
  openMap(*this, 2);
  EXPECT_FALSE(findKey("transferBtn"));
  setItems({{"diamond", 4}});
  // Ending with "first" hands out no device, unlike the win in the lesson below, so the fare falls
  // to the diamonds, and 4 do not cover 5.
  endChain("E4", "first");
  tapText(words().UrgentTransfer);
  advance(0.6);
  EXPECT_THAT(toasts(), ElementsAre(testing::HasSubstr(words().NotEnough)));
  EXPECT_TRUE(findKey("map"));
  EXPECT_FALSE(temp().ToTransfer);
  EXPECT_EQ(save.item("diamond"), 4);
}

TEST_F(Transfer, LeavesAReturnPointThatTheNextSortieUsesUp) {
  occupy(*this, 2, {"E4"});
  openMap(*this, 2);
  EXPECT_EQ(drawn("R"), 0);
  temp().item["money"] = 3;
  walk(*this, "ur");
  tapKey("transferBtn");
  // Restarting right after the tap shows that the loot and the return point are stored by then,
  // not when the transfer has played out.
  restart();
  EXPECT_EQ(temp(), (SortieState{.ToTransfer = MapPosition{2, 5, 3}}));
  EXPECT_EQ(save.item("money"), 3);

  openMap(*this, 2);
  EXPECT_EQ(sortie().cell, (Cell{4, 4}));
  EXPECT_THAT(findFrames("chuansongbg.png"), SizeIs(1));
  EXPECT_EQ(drawn("R"), 1);
  // The return point is map 2, cell (5, 3), where the squad was when it left. Going back hides "R"
  // and removes the point from the save.
  roam().returnToTransfer();
  advance(1.6);
  EXPECT_EQ(sortie().cell, (Cell{5, 3}));
  EXPECT_EQ(drawn("R"), 0);
  EXPECT_FALSE(findKey("swirl"));
  EXPECT_EQ(save.player("$.temp.ToTransfer"), "");
}

TEST_F(Transfer, TheLessonHandsOutADeviceAndEndsWithItsUse) {
  openMap(*this, 2);
  endChain("E4");
  EXPECT_EQ(save.item("transfer"), 1);
  advance(0.6);
  // The lesson holds the map, so these steps are ignored and the squad stays on the start.
  walk(*this, "uu");
  EXPECT_EQ(sortie().cell, (Cell{4, 4}));
  tapKey("transferBtn");
  advance(0.6);
  EXPECT_FALSE(findKey("wizardMask"));
  EXPECT_FALSE(findKey("map"));
  EXPECT_FALSE(game().sys.isTutorialLocked());
  EXPECT_EQ(save.player("$.wizard.transferBtn.num"), "1");
}

TEST_F(Transfer, TheSecondLessonWaitsUntilNothingCoversTheButton) {
  occupy(*this, 2, {"E4"});
  setItems({{"transfer", 2}});
  openMap(*this, 2);
  endChain("E17");
  // The open bag covers the button, so the lesson has to wait for its exit. This one hands out no
  // device: the count stays at 2.
  tapKey("itemBankBtn");
  advance(2);
  EXPECT_FALSE(findKey("wizardMask"));
  tapText(words().Exit);
  advance(0.6);
  EXPECT_TRUE(findKey("wizardMask"));
  EXPECT_EQ(save.item("transfer"), 2);
}

class FirstSortie : public RoamTest {
 protected:
  FirstSortie() { setStep(WizardStep::FirstSortie); }

  bool isTarget(const char* code) {
    const Cell cell = *sortie().map().cellOf(code);
    // The middle of the cell in layer units. The 6 is one more than the number of rows, so this
    // fits maps of five rows only.
    return findFrames("wizard_target.png").at(0)->position() ==
           Vec2{cell.x * 62 - 31, (6 - cell.y) * 62 - 31};
  }
};

TEST_F(FirstSortie, LeadsToTheFourPlacesAndHoldsTheSquadUntilTheyAreTaken) {
  useMap(*this, 1, R"({"name": "Valley", "tile": "map1.png", "music": "Desert",
    "terrain": [["B1", "A1"], ["0", "T1"], ["C1", "0"], ["0", "0"], ["0", "S"]],
    "port": {"S": {"type": "Start"}, "A1": {"type": ""}, "B1": {"type": ""}, "C1": {"type": ""},
             "T1": {"type": ""}}, "event": {}, "monster": {}})");
  openMap(*this, 1);
  EXPECT_EQ(save.player("$.temp.m_MapId"), "1");
  EXPECT_TRUE(findKey("robot") && showsText(words().ClickDesc) && isTarget("C1"));
  // The start is (2, 5), so reaching (1, 4) takes two steps. The first tap on the hand also sends
  // the robot away.
  tap(byKey("hand").toWorld({}));
  advance(0.15);
  EXPECT_FALSE(findKey("robot"));
  tap(byKey("hand").toWorld({}));
  advance(0.15);
  EXPECT_EQ(sortie().cell, (Cell{1, 4}));
  EXPECT_FALSE(findKey("hand"));

  endChain("C1");
  EXPECT_TRUE(isTarget("B1"));
  // The squad does step onto "S" but is not let go. It then waits one cell above, so that the
  // single step down at the end enters "S" again, this time to leave.
  walk(*this, "dr");
  EXPECT_THAT(toasts(), ElementsAre(words().OccupyAllPort));
  walk(*this, "u");
  for (const char* code : {"T1", "A1", "B1"}) endChain(code);
  EXPECT_TRUE(findKey("robot") && isTarget("S"));
  walk(*this, "d");
  EXPECT_FALSE(findKey("map"));
}

TEST_F(FirstSortie, HoldsNobodyOnAnotherMap) {
  openMap(*this, 2);
  EXPECT_FALSE(findKey("robot") || findKey("hand"));
  // The start is entered only by stepping onto it, so the squad has to go off and come back.
  walk(*this, "ud");
  EXPECT_FALSE(findKey("map"));
}

}  // namespace
}  // namespace vesk::test
