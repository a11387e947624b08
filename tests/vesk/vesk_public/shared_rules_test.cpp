/*
 * Checks the rules for warehouse yield, payment, army power and known maps against player data
 * held in a test save. Each test sets up the data, calls the rule and compares the result with
 * worked numbers, and for payments and maps also what is left in the save or after a reload.
 */
#include "support/rules_fixture.h"
#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {
namespace {

using SharedRules = test::RulesTest;

TEST_F(SharedRules, TheWarehouseFillsByWholeTicksUpToItsCapacity) {
  const UnixTime start = clock.now();
  playerData.sqliteUpdateMineral("B1", 0);
  playerData.sqliteUpdateMineral("B2", 1, false);
  clock.advance(6000);
  EXPECT_EQ(getNowMineral(playerData, sys).ticks, 0) << "no mine is at work";

  playerData.sqliteUpdateMineral("A13", 6);
  playerData.sqliteUpdateMineral("C6", 3);
  // Seconds count from start, even though the mines are set to work later. A tick lasts 240 s and
  // brings 6 money and 3 gas, so 1000 s make 4 ticks. After 22 ticks the stock is 132 + 66 = 198;
  // the 23rd has room for 2 of the 200, which go to money. A clock set back gives 0.
  const struct {
    int seconds, ticks;
    ItemCounts items;
    Count total;
  } cases[] = {{-5000, 0, {}, 0},
               {239, 0, {}, 0},
               {240, 1, {{"money", 6}, {"gas", 3}}, 9},
               {1000, 4, {{"money", 24}, {"gas", 12}}, 36},
               {6000, 23, {{"money", 134}, {"gas", 66}}, 200},
               {2'000'000'000, 23, {{"money", 134}, {"gas", 66}}, 200}};
  for (const auto& c : cases) {
    // May be negative: each case places the clock relative to start.
    clock.advance(static_cast<double>(start + c.seconds - clock.now()));
    const MineralStock stock = getNowMineral(playerData, sys);
    EXPECT_EQ(std::tie(stock.ticks, stock.items, stock.total), std::tie(c.ticks, c.items, c.total));
    EXPECT_EQ(stock.mines, (std::vector<Id>{"A13", "C6"}));
  }
  EXPECT_EQ(getNowMineral(playerData, sys).text,
            itemName("gas") + " +66  " + itemName("money") + " +134");
}

// Two units cost 6 money and 2 crystal. With 4 held and 6 in the bag, the bag pays alone; with 4
// and 3, the inventory is emptied and the bag adds 2. A refusal takes nothing, not even the
// crystal.
TEST_F(SharedRules, ACostIsPaidFromTheInventoryThenTheBagThenBoth) {
  const struct {
    Count held, bag;
    bool paid;
    Count heldAfter, bagAfter;
  } cases[] = {{4, 1, false, 4, 1}, {6, 9, true, 0, 9}, {4, 6, true, 4, 0}, {4, 3, true, 0, 1}};
  for (const auto& c : cases) {
    hold({{"money", c.held}, {"crystal", 10}});
    playerData.player.temp.item = {{"money", c.bag}};
    EXPECT_EQ(getItemEnough(playerData, "money", 6), c.held == 6);
    EXPECT_EQ(buyCost(playerData, {{"money", 3}, {"crystal", 1}}, 2, "map1"),
              (Verdict{c.paid, c.paid ? "" : itemName("money") + " insufficient"}));
    EXPECT_EQ(save.item("money"), c.heldAfter);
    EXPECT_EQ(playerData.getItemTempNum("money"), c.bagAfter);
    EXPECT_EQ(save.item("crystal"), c.paid ? 8 : 10);
  }
}

// Two entries of 45.71 make 91.42, so 91; rounding each entry would give 90.
TEST_F(SharedRules, PowerIsRoundedDownOnce) {
  EXPECT_EQ(calcPower(tables, {}), 0);
  EXPECT_EQ(calcPower(tables, {{"recruit", 10}, {"unknown", 5}}), 457);
  EXPECT_EQ(calcPower(tables, {{"recruit", 1}, {"recruit", 1}}), 91);  // 45.71 each
}

TEST_F(SharedRules, AnEnteredMapIsRememberedOnlyByASavedPlace) {
  // Indexing alone creates the entry, which holds no place and so is lost on reload.
  playerData.mapPort[2];
  playerData.sqliteUpdateMapPort(1, "A1", {}, false);
  EXPECT_TRUE(isHaveThisMap(playerData, 2));
  reload();
  EXPECT_TRUE(isHaveThisMap(playerData, 1));
  EXPECT_FALSE(isHaveThisMap(playerData, 2));
}

}  // namespace
}  // namespace vesk
