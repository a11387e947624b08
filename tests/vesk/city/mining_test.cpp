/*
 * Plays the mine page of a staged game through its keys and compares what the labels show with
 * what the save holds. The time tests set mines to work, move the clock and then open the page.
 * Output comes in ticks of 240 seconds, 13 units each with the three rich mines, and is cut off at
 * the warehouse capacity.
 */
#include <gmock/gmock.h>

#include "support/stage.h"

namespace vesk::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr char kCollect[] = "miningUIOneKeyChargeMineral";

struct Mining : testing::Test, Stage {
  Mining() {
    for (const char* building : {"food", "xingjikc"}) playerData().sqliteUpdateBasic(building);
  }
  // One rich mine of each resource: 6 + 4 + 3 a tick, and 9 farmers.
  void workRichMines() {
    for (const char* mine : {"A13", "B7", "C6"}) playerData().sqliteUpdateMineral(mine, 1);
  }
  // Clearing the background first lets a test open the page again after an earlier visit.
  void open() {
    game().ui.bg.removeAllChildren();
    navigator().openCity();
    tapKey("cityrightBtn");
    advance(0.6);
  }
  std::string label(const char* key) { return dynamic_cast<Label&>(byKey(key)).text(); }
  // Asks the save itself, so a change that reached only memory does not pass.
  std::string stored(const std::string& mine) {
    return save.row("SELECT num FROM mineral WHERE id = '" + mine + "'");
  }
};

TEST_F(Mining, AMineStartsOnlyWithFarmersToSpare) {
  // Nine of the ten farmers are busy. The one left is enough for A1 but not for A5.
  workRichMines();
  for (const char* mine : {"A1", "A5"}) playerData().sqliteUpdateMineral(mine, 0);
  open();
  // As plain text A13 sorts before A5, so this pair can tell an order by number from one by text.
  EXPECT_GT(byKey("miningUIA5").worldBox().minY(), byKey("miningUIA13").worldBox().minY());
  tapKey("miningUIA5");
  EXPECT_THAT(toasts(), ElementsAre("Farmer insufficient"));
  EXPECT_EQ(stored("A5"), "0");
  EXPECT_FALSE(button("miningUIA5").hasRedDot());
  EXPECT_NE(save.player("$.blink_port.miningA5"), "");

  tapKey("miningUIA1");
  EXPECT_EQ(stored("A1"), "2");
  EXPECT_EQ(label("farmers"), "10/10");
  tapKey("miningUIA1");
  EXPECT_EQ(stored("A1"), "0");
  EXPECT_EQ(label("farmers"), "9/10");
  EXPECT_THAT(logLines(), ElementsAre("N07 Coin Mine is now producing Coins.",
                                      "N07 Coin Mine has stopped producing Coins."));
}

TEST(MiningTexts, ReadAsEachEditionWritesThem) {
  const struct {
    Language language;
    std::string richness;
    std::string shortage;
  } cases[] = {{Language::English, "Barren", "Farmer insufficient"},
               {Language::Chinese, "贫瘠", "农民不足"}};
  // The language is given when a stage is built, so each case needs its own stage instead of the
  // fixture.
  for (const auto& c : cases) {
    Stage stage({.language = c.language});
    for (const char* building : {"food", "xingjikc"})
      stage.playerData().sqliteUpdateBasic(building);
    for (const char* mine : {"A13", "B7", "C6"}) stage.playerData().sqliteUpdateMineral(mine, 1);
    for (const char* mine : {"A1", "A5"}) stage.playerData().sqliteUpdateMineral(mine, 0);
    stage.navigator().openCity();
    stage.tapKey("cityrightBtn");
    stage.advance(0.6);
    EXPECT_THAT(stage.texts(stage.byKey("miningUIA1").parent()), Contains(c.richness));
    stage.tapKey("miningUIA5");
    EXPECT_THAT(stage.toasts(), ElementsAre(c.shortage));
  }
}

TEST_F(Mining, AMineNeedsItsBuildings) {
  playerData().sqliteUpdateMineral("A1", 0);
  playerData().basic.clear();
  open();
  tapKey("miningUIA1");
  // With xingjikc back but food still missing, the next tap passes the building check and stops at
  // the farmers, 0/0.
  playerData().sqliteUpdateBasic("xingjikc");
  tapKey("miningUIA1");
  advance(0.5);
  EXPECT_THAT(toasts(), ElementsAre(tables().basicConf.at("xingjikc").name + " insufficient",
                                    "Farmer insufficient"));
  EXPECT_EQ(stored("A1"), "0");
  EXPECT_EQ(label("farmers"), "0/0");
}

TEST_F(Mining, TimeCountsWhileTheGameIsClosedButNotBackwards) {
  workRichMines();
  // 920 seconds hold three whole ticks: 3 x 13 = 39.
  clock.advance(3 * 240 + 200);
  reenter();
  open();
  EXPECT_EQ(label("capacity"), "39/200");
  const unsigned commits = save.commits();
  tapKey(kCollect);
  tapKey(kCollect);
  EXPECT_EQ(save.commits(), commits + 1);
  EXPECT_THAT(logLines(), ElementsAre("Crystal +12  Gas +9  Coins +18"));
  EXPECT_EQ(std::tuple(save.item("money"), save.item("crystal"), save.item("gas")),
            std::tuple(18, 22, 9));
  advance(0.6);
  EXPECT_EQ(label("capacity"), "0/200");

  // The steps build on one another. Going a day back and forward again must not count as a day's
  // work, which would fill the warehouse. It leaves 200 seconds since the collection, short of a
  // tick, and 40 more complete one. The 200 seconds left over from the first wait are not carried
  // in, or the second step would already show 13.
  for (const auto& [seconds, figure] :
       {std::pair(-86400, "0/200"), {86400 + 200, "0/200"}, {40, "13/200"}}) {
    clock.advance(seconds);
    reenter();
    open();
    EXPECT_EQ(label("capacity"), figure);
    EXPECT_EQ(button(kCollect).isEnable(), figure[0] != '0');
  }
}

TEST_F(Mining, TheCountdownRunsUntilTheWarehouseIsFull) {
  workRichMines();
  // One tick counts, so 187 units are missing: 15 ticks or 3600 seconds. The 60 seconds over do
  // not shorten that.
  clock.advance(300);
  open();
  EXPECT_EQ(label("countDown"), "");
  advance(0.5);
  EXPECT_EQ(label("countDown"), "0:59:59");
  frameSeconds = 1;
  advance(239);
  // At 26 units 14 ticks are left, 3360 seconds or 56 minutes.
  EXPECT_EQ(label("countDown"), "0:56:0");
  EXPECT_EQ(label("capacity"), "26/200");
  advance(56 * 60 + 5);
  EXPECT_EQ(label("countDown"), "");
  EXPECT_EQ(label("capacity"), "200/200 (Full)");
  EXPECT_TRUE(findKey("glare", &byKey(kCollect)));

  tapKey(kCollect);
  advance(1);
  // The 200 collected, though 16 ticks made 208, and the 10 crystals held from the start.
  EXPECT_EQ(save.item("money") + save.item("crystal") + save.item("gas"), 210);
  EXPECT_FALSE(findKey("glare"));
  EXPECT_THAT(label("countDown"), testing::StartsWith("1:3:5"));
}

// The capacity follows the stored level, also when a purchase is undone.
TEST_F(Mining, AnUndoneCapacityPurchaseKeepsTheWarehouseAsStored) {
  workRichMines();
  // 45 ticks make 585, so a raised level left behind in memory would show and collect 400 instead
  // of 200.
  clock.advance(45 * 240);
  setItems({{"money", 1000}});
  open();
  save.refuseWrites("item");
  tapKey("upgrade");
  tapKey("buy money");
  EXPECT_THAT(toasts(), ElementsAre(words().SaveFailed));
  EXPECT_THAT(log.takeErrors(), testing::Each(testing::HasSubstr("refused")));
  EXPECT_EQ(save.item("money"), 1000);
  EXPECT_EQ(label("capacity"), "200/200 (Full)");
  tapKey("upgrade");
  EXPECT_TRUE(showsText(words().caption(words().CurrentCapacity, "200")));
  tapText(words().Cancel);

  save.allowWrites("item");
  const auto stored = [this] {
    return save.item("money") + save.item("crystal") + save.item("gas");
  };
  const long long before = stored();
  tapKey(kCollect);
  EXPECT_EQ(stored() - before, 200);
}

TEST_F(Mining, CapacityIsBoughtALevelAtATimeInEitherCurrency) {
  workRichMines();
  clock.advance(45 * 240);
  setItems({{"money", 999}, {"diamond", 1}});
  open();
  tapKey("upgrade");
  EXPECT_EQ(byText("Coins X1000").color(), colors::notEnough);
  tapKey("buy money");
  EXPECT_THAT(toasts(), ElementsAre("Coins insufficient"));
  EXPECT_EQ(save.item("money"), 999);
  tapKey("buy diamond");
  EXPECT_EQ(save.item("diamond"), 0);
  // Output above the old capacity is not lost: of the 585 made, 400 fit now and all of them after
  // the next level.
  EXPECT_EQ(label("capacity"), "400/400 (Full)");

  setItems({{"money", 2000}});
  tapKey("upgrade");
  tapKey("buy money");
  EXPECT_EQ(save.item("money"), 0);
  reenter();
  open();
  EXPECT_EQ(label("capacity"), "585/700");

  playerData().sqliteUpdateSetting(kSettingMiningLevel, true, 8);
  tapKey("upgrade");
  EXPECT_TRUE(showsText(words().MaxLv));
  EXPECT_FALSE(showsText(words().Buy));
  tapText(words().Cancel);
  EXPECT_FALSE(findKey("dialog"));
}

}  // namespace
}  // namespace vesk::test
