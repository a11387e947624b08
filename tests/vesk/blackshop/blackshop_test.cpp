/*
 * Covers the market twice: first its rules on the bare model, then the screen on top of it. The
 * rule tests buy straight from the model and move the clock to see prices rise, fall back and
 * limits hold. The screen tests tap, hold and drag, then compare the stored items with the labels,
 * toasts and log lines, so that a purchase is either complete everywhere or absent everywhere.
 */
#include <gmock/gmock.h>

#include "support/rules_fixture.h"
#include "support/stage.h"
#include "vesk/blackshop/blackshop_model.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using Quote = BlackshopModel::Quote;

constexpr double kDay = 24 * 3600;

class MarketRules : public test::RulesTest {
 protected:
  BlackshopModel model{playerData, bus};
};

TEST_F(MarketRules, PricesRiseThroughTheDayAndFallBack) {
  hold({{"money", 100'000}});
  std::vector<Count> paid;
  for (int purchase = 0; purchase < 10; ++purchase) {
    const Count before = save.item("money");
    ASSERT_TRUE(model.buy("transfer", 1, false));
    paid.push_back(before - save.item("money"));
  }
  // Each purchase adds 400, a fifth of the first price, until the ninth reaches 5200 = 2000 + 8 *
  // 400; the tenth costs the same.
  EXPECT_THAT(paid, ElementsAre(2000, 2400, 2800, 3200, 3600, 4000, 4400, 4800, 5200, 5200));
  clock.advance(kDay);
  EXPECT_EQ(model.calcCost("transfer"), 2000);
  // Now 31 days have passed, so a purchase day stored as a bare day of the month could match again
  // and bring the high price back.
  clock.advance(30 * kDay);  // the same day of the next month
  EXPECT_EQ(model.calcCost("transfer"), 2000);
}

TEST_F(MarketRules, TheDaysFirstPurchaseCountsAsOne) {
  hold({{"money", 500}});
  // The first 100 crystals cost 200 and are stored as 1, not 100. The next 100 add their full
  // count, giving 101, and cost 300, which uses up the 500.
  for (const auto& [money, count] : {std::pair(300, "1"), {0, "101"}}) {
    EXPECT_EQ(model.buy("crystal", 100, false), (Verdict{true, "Crystal +100"}));
    EXPECT_EQ(save.item("money"), money);
    EXPECT_EQ(save.row("SELECT num FROM shop"), count);
  }
  EXPECT_EQ(model.buy("crystal", 1, false), (Verdict{false, "Coins insufficient"}));
  // The two purchases added 200 to the 10 held at the start; the refused one added nothing and
  // wrote no log line.
  EXPECT_EQ(save.item("crystal"), 210);
  EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(MarketRules, QuotesAreExact) {
  EXPECT_EQ(model.quote("gas", 1, true), (Quote{1000, "diamond", 3}));
  EXPECT_EQ(model.quote("gas", 100'000, true), (Quote{100'000, "diamond", 300}));
  EXPECT_EQ(model.quote("transfer", 1, true), (Quote{1, "diamond", 2}));
  // A request for 1 becomes the pack of 1000, while 10 is taken as it stands and still costs a
  // whole diamond.
  EXPECT_EQ(model.quote("money", 1, false), (Quote{1000, "diamond", 1}));
  EXPECT_EQ(model.quote("money", 10, false), (Quote{10, "diamond", 1}));
  // A good that is sold once is cut down to 1, whatever count is asked for.
  EXPECT_EQ(model.quote("kuerzuobiao", 10, false), (Quote{1, "money", 2000}));
  EXPECT_THAT(model.packs("crystal", true), ElementsAre(1000, 10'000, 100'000));
  EXPECT_THAT(model.packs("transfer", true), ElementsAre(1, 10, 100));
}

TEST_F(MarketRules, CoordinatesNeedTheirPlaceAndAreSoldOnce) {
  for (const MarketGood* good : model.listed()) model.markSeen(good->id);
  EXPECT_FALSE(model.hasUnseenGoods());
  EXPECT_EQ(model.buy("kuerzuobiao", 1, true), (Verdict{false, words.BuyLimit}));
  playerData.sqliteUpdateMapPort(3, "M", {}, true);
  // The good was not listed when the others were marked as seen, so once its place is known it
  // shows up as new.
  EXPECT_TRUE(model.hasUnseenGoods());
  EXPECT_TRUE(model.buy("kuerzuobiao", 1, true));
  // Neither a new day nor loading the save again lifts the limit, unlike the daily price.
  clock.advance(kDay);
  reload();
  EXPECT_FALSE(model.isShowBuy("kuerzuobiao"));
}

class MarketScreen : public testing::Test, public test::Stage {
 protected:
  Label& priceOf(const std::string& id) { return byText(" X", byKey("blackshop" + id).parent()); }
};

TEST_F(MarketScreen, ATapBuysOneAndEveryRowFollows) {
  navigator().openBlackshop();
  EXPECT_EQ(priceOf("crystal").color(), colors::notEnough);
  tapKey("blackshopgas");
  EXPECT_THAT(toasts(), ElementsAre("Coins insufficient"));
  EXPECT_FALSE(button("blackshopgas").hasRedDot());
  // Even a refused purchase marks the good as seen.
  EXPECT_EQ(save.player("$.blink_port.blackshopgas"), "1");

  const unsigned commits = save.commits();
  tapKey("blackshopmoney");
  // The payment, the goods and the seen mark go into one commit, so they cannot be stored apart.
  EXPECT_EQ(save.commits(), commits + 1);
  EXPECT_EQ(save.item("diamond"), 19);
  EXPECT_EQ(priceOf("crystal").color(), colors::btn);
  // Half a second is still a tap: it buys one crystal for 2 of the 1000 coins and opens no dialog.
  hold(byKey("blackshopcrystal"), 0.5);
  advance(1);
  EXPECT_FALSE(findKey("dialog"));
  EXPECT_EQ(save.item("money"), 998);
  EXPECT_EQ(priceOf("crystal").text(), "Coins X3");
  EXPECT_THAT(logLines(), ElementsAre("Buy Coins +1000", "Buy Crystal +1"));
}

TEST_F(MarketScreen, APurchaseThatTheSaveRefusesIsNeitherShownNorKept) {
  navigator().openBlackshop();
  // Makes the database reject the purchase when it writes its shop row, so that everything else
  // belonging to it has to be undone too.
  save.execute(
      "CREATE TRIGGER refuse BEFORE INSERT ON shop BEGIN SELECT RAISE(ABORT, 'refused'); END");
  tapKey("blackshopmoney");
  EXPECT_THAT(log.takeErrors(), ElementsAre(testing::HasSubstr("refused")));
  EXPECT_THAT(toasts(), ElementsAre(words().SaveFailed));
  EXPECT_THAT(logLines(), testing::IsEmpty());
  EXPECT_EQ(playerData().getItemNum("diamond"), 20);
  EXPECT_EQ(priceOf("crystal").color(), colors::notEnough);
  EXPECT_TRUE(button("blackshopmoney").hasRedDot()) << "the good is not stored as seen";

  save.execute("DROP TRIGGER refuse");
  tapKey("blackshopmoney");
  EXPECT_THAT(logLines(), ElementsAre("Buy Coins +1000"));
  EXPECT_FALSE(button("blackshopmoney").hasRedDot());
  EXPECT_EQ(priceOf("crystal").color(), colors::btn);
}

TEST_F(MarketScreen, AHoldOpensTheQuantityDialog) {
  setItems({{"money", 250}});
  navigator().openBlackshop();
  const std::size_t handlers = game().bus.handlerCount();
  const Vec2 point = reach(byKey("blackshopcrystal"));
  // Moving 110 away cancels the press, so it neither buys nor opens the dialog.
  drag(point, point - Vec2{110, 0});
  advance(1);
  EXPECT_FALSE(findKey("dialog"));

  hold(point, 1.1);
  EXPECT_EQ(save.item("money"), 250);
  EXPECT_FALSE(button("blackshopcrystal").hasRedDot());
  EXPECT_EQ(byText("Coins X200").color(), colors::btn);
  tapKey("pack10");
  EXPECT_EQ(save.item("crystal"), 20);
  // After 10 crystals for 20 coins, 230 are left, but 100 crystals have gone from 200 to 300 and
  // are out of reach.
  EXPECT_EQ(byText("Coins X300").color(), colors::notEnough);
  // The swipe must leave the dialog open, since Cancel is tapped in it next.
  swipeRight();
  tapText(words().Cancel);
  EXPECT_EQ(game().bus.handlerCount(), handlers);

  tap(point);
  EXPECT_EQ(save.item("crystal"), 21);
  tapKey("diamondcrystal");
  EXPECT_EQ(byText("Diamond X20").color(), colors::btn);
  tapKey("pack10000");
  EXPECT_EQ(save.item("diamond"), 0);
  // The price in diamonds does not rise with purchases; just its colour changes, because none are
  // left.
  EXPECT_EQ(byText("Diamond X20").color(), colors::notEnough);
}

TEST_F(MarketScreen, ALimitedGoodIsSoldAsOneUnit) {
  setItems({{"money", 30'000}});
  playerData().sqliteUpdateMapPort(3, "M", {}, true);
  Handle<> market = navigator().openBlackshop();
  hold(byKey("blackshopkuerzuobiao"), 1.1);
  EXPECT_FALSE(findKey("pack10"));
  tapKey("pack1");
  tapText(words().Cancel);
  // The second attempt is refused and takes no coins: 30,000 - 2000 stays 28,000. The row remains,
  // marked complete, until the market is opened again.
  tapKey("blackshopkuerzuobiao");
  advance(0.5);
  EXPECT_EQ(toasts().back(), words().BuyLimit);
  EXPECT_EQ(save.item("money"), 28'000);
  EXPECT_EQ(save.item("kuerzuobiao"), 1);
  EXPECT_TRUE(findKey("complete"));

  market.remove();
  navigator().openBlackshop();
  EXPECT_FALSE(findKey("blackshopkuerzuobiao"));
}

TEST_F(MarketScreen, FromAGateItHintsAtDiamondsAndReturnsAtOnce) {
  setItems({{"diamond", 9}});
  navigator().openBlackshop().remove();
  EXPECT_FALSE(findKey("popup"));

  int returns = 0;
  // Passing a return callback is what brings up the hint; the same 9 diamonds without one showed
  // no popup.
  navigator().openBlackshop([&] { ++returns; });
  EXPECT_TRUE(showsText(words().getDiamondDesc));
  advance(2);
  swipeRight();
  EXPECT_EQ(returns, 1);
  EXPECT_TRUE(game().ui.bg.children().empty());
}

}  // namespace
}  // namespace vesk
