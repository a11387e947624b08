/*
 * Checks the hub's visitors at two depths. The RandomEvents tests use the model alone: they draw
 * until the wanted offer comes, fix the roll that decides it and read the save. The Visitors tests
 * run a staged game and answer the dialog by its keys.
 */
#include <gmock/gmock.h>

#include "support/rules_fixture.h"
#include "support/stage.h"
#include "vesk/city/city_controller.h"

namespace vesk::test {
namespace {

using testing::ElementsAre;

class RandomEvents : public RulesTest {
 protected:
  RandomEvents() { playerData.player.wizard.isEnd = true; }

  // An empty result after 5000 draws is read as not on offer.
  std::optional<EventOffer> waitFor(const Id& id) {
    for (int firing = 0; firing < 5000; ++firing) {
      auto offer = events.getRandomevents();
      if (offer && offer->conf->id == id) return offer;
    }
    return {};
  }
  // Finds a seed whose first draw from 1 to 100 is the wanted roll. This works only while the
  // purchase draws that roll before anything else.
  Verdict takeWithRoll(const EventOffer& offer, int roll) {
    std::uint64_t seed = 0;
    while (Random(seed).between(1, 100) != roll) ++seed;
    random.seed(seed);
    return events.buyRandomevents(offer, offer.cost);
  }

  // Must stay above events, whose constructor takes it: members are built in this order.
  HonorModel honors{playerData};
  RandomEventModel events{playerData, honors, random};
};

TEST_F(RandomEvents, ABetStakesAShareAndWinsFromARollOf55) {
  hold({{"money", 999}});
  EXPECT_FALSE(waitFor("gambling"));
  hold({{"money", 1000}});
  // The stake is fixed with the offer, 200 of 1000 coins, so the same bet can be taken twice: 1000
  // - 200 + 300 = 1100.
  const EventOffer bet = waitFor("gambling").value();
  EXPECT_EQ(takeWithRoll(bet, 54).tip, "The gambler grins and pockets 200 coins.");
  EXPECT_EQ(save.item("money"), 800);
  EXPECT_EQ(takeWithRoll(bet, 55).tip, "The dice love you. The gambler pays 300 coins.");
  EXPECT_EQ(save.item("money"), 1100);

  takeWithRoll(waitFor("gamcrystal").value(), 1);
  EXPECT_THAT(save.rows("SELECT id, num FROM honor ORDER BY id"),
              ElementsAre("gambling|2", "gamcrystalgamgas|3"));
}

TEST_F(RandomEvents, AOneOffReturnsUntilItIsTaken) {
  hold({{"money", 5000}});
  // Roll 1 leaves the event on offer, as the next line shows; after roll 100 it stays away.
  takeWithRoll(waitFor("armwrestle").value(), 1);
  takeWithRoll(waitFor("armwrestle").value(), 100);
  EXPECT_EQ(std::pair(save.item("money"), save.item("crystal")), std::pair(4700LL, 510LL));
  EXPECT_FALSE(waitFor("armwrestle"));
  EXPECT_FALSE(waitFor("givemoney"));

  // 4700 coins are enough for this bet, so only the flag can keep it away.
  playerData.player.wizard.isEnd = false;
  EXPECT_FALSE(waitFor("gambling"));
}

TEST_F(RandomEvents, TheFirstFiringIsEarlyAThirdOfTheTime) {
  std::map<int, int> waits;
  for (int hub = 0; hub < 600; ++hub) {
    events.startTimer();
    int seconds = 0;
    for (; !events.fires(); ++seconds) clock.advance(1);
    ++waits[seconds];
  }
  using testing::Key;
  // The match is exact, so no other wait may occur. A third of 600 is 200, with a standard
  // deviation of about 12, so 40 is a wide margin.
  EXPECT_THAT(waits, ElementsAre(Key(1), Key(5), Key(6), Key(7), Key(8)));
  EXPECT_NEAR(waits[1], 200, 40);
}

TEST(Visitors, ComeOneAtATimeAndOnlyToTheHub) {
  Stage stage;
  stage.frameSeconds = 0.25;
  stage.setItems({{"money", 1000}});
  stage.navigator().openCity();
  stage.waitForKey("randomEvent", 300);
  // The first visitor is left unanswered to see that no second one joins it.
  stage.advance(100);
  EXPECT_EQ(stage.game().ui.cg.children().size(), 1u);
  stage.tapKey("cancel");
  stage.tapKey("cityrightBtn");
  stage.advance(300);
  EXPECT_FALSE(stage.findKey("randomEvent"));
  EXPECT_EQ(stage.save.item("money"), 1000);
}

TEST(Visitors, ATradeIsPaidEitherWayOrRefused) {
  Stage stage;
  const RandomEventConf& radar = stage.tables().randomeventsConf.at("shiye");
  // Hands the city a ready offer with known prices, 600 coins or 2 diamonds. Either answer closes
  // the dialog, but only the paid one is recorded.
  const auto answer = [&](const char* key) {
    stage.game().city->randomeventsUI({&radar, {{"money", 600}}, {{"diamond", 2}}});
    EXPECT_EQ(stage.byText("Coins X600").color(), colors::notEnough);
    stage.tapKey(key);
    EXPECT_FALSE(stage.findKey("randomEvent"));
    return stage.save.rows("SELECT id, isHave FROM randomEvents");
  };
  stage.navigator().openCity();
  EXPECT_THAT(answer("confirm"), ElementsAre());
  EXPECT_THAT(stage.toasts(), ElementsAre(radar.failDesc));
  EXPECT_THAT(answer("confirm2"), ElementsAre("shiye|true"));
  EXPECT_EQ(stage.save.item("diamond"), 18);
  EXPECT_THAT(stage.logLines(), ElementsAre(radar.succDesc));
  EXPECT_TRUE(stage.showsText(stage.words().GetHonor));
}

TEST(Visitors, AStrandedPlayerGetsOneGiftInARun) {
  Stage stage;
  const Id unit = stage.tables().arms.begin()->id;
  // Builds the hub anew for each case, since the gift is offered as soon as it opens.
  const auto isOffered = [&](Count money, int troops) {
    stage.setItems({{"money", money}});
    stage.playerData().sqliteUpdateMapGetArms(unit, troops);
    stage.playerData().player.hero.member = {{unit, troops}};
    stage.game().ui.bg.removeAllChildren();
    stage.navigator().openCity();
    return stage.findKey("randomEvent") != nullptr;
  };
  // The gift needs places held on both maps, less than 100 coins and no troops. The first three
  // cases each miss one of these.
  stage.playerData().sqliteUpdateMapPort(1, "A1", {}, true);
  EXPECT_FALSE(isOffered(99, 0));
  stage.playerData().sqliteUpdateMapPort(2, "A1", {}, true);
  EXPECT_FALSE(isOffered(100, 0));
  EXPECT_FALSE(isOffered(99, 1));
  ASSERT_TRUE(isOffered(99, 0));
  EXPECT_FALSE(stage.findKey("cancel"));
  stage.tapKey("confirm");
  EXPECT_EQ(stage.save.item("money"), 299);
  EXPECT_FALSE(isOffered(99, 0));
  stage.reenter();
  EXPECT_TRUE(isOffered(99, 0));
}

// A deal that the file refused did not happen: the visitor stays to be answered again, so that the
// gift, which comes once in a run, is not lost until a restart.
TEST(Visitors, StayWhileTheirDealIsUndone) {
  Stage stage;
  for (const int map : {1, 2}) stage.playerData().sqliteUpdateMapPort(map, "A1", {}, true);
  stage.setItems({{"money", 99}});
  stage.navigator().openCity();
  stage.save.refuseWrites("item");
  stage.tapKey("confirm");
  EXPECT_THAT(stage.log.takeErrors(), testing::Each(testing::HasSubstr("refused")));
  // Memory has to be put back as well as the save.
  EXPECT_EQ(stage.playerData().getItemNum("money"), 99);
  EXPECT_TRUE(stage.findKey("randomEvent"));

  stage.save.allowWrites("item");
  stage.tapKey("confirm");
  EXPECT_FALSE(stage.findKey("randomEvent"));
  EXPECT_EQ(stage.save.item("money"), 299);
}

}  // namespace
}  // namespace vesk::test
