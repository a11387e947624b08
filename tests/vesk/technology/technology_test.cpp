/*
 * Buys technologies on the page and through TechnologyModel, and checks that the screen, the
 * player data in memory and the save file agree afterwards. A purchase takes its items, stores the
 * technology, reports the news and brings the next technology into the list. One that is refused
 * must leave all of these as they were.
 */
#include <gmock/gmock.h>

#include "base/sqlite.h"
#include "base/text.h"
#include "support/stage.h"
#include "vesk/technology/technology_model.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TechnologyTest : public testing::Test, public test::Stage {
 protected:
  TechnologyModel model{playerData(), game().bus};
};

TEST_F(TechnologyTest, APurchaseBringsTheNextOneIntoTheList) {
  // Exactly enough for both: laboratoryb takes 2 crystal, and reactorb the remaining 5 with 5 gas
  // and 1 reactorbhn, hence the zeros at the end.
  setItems({{"crystal", 7}, {"gas", 5}, {"reactorbhn", 1}});
  navigator().openTechnology();
  EXPECT_TRUE(button("makelaboratoryb").hasRedDot());
  EXPECT_FALSE(findKey("makereactorb"));

  const unsigned commits = save.commits();
  tapKey("makelaboratoryb");
  // The price and the technology are stored in one commit, so neither can be saved without the
  // other.
  EXPECT_EQ(save.commits(), commits + 1);
  EXPECT_EQ(save.item("crystal"), 5);
  EXPECT_EQ(save.row("SELECT id, num, isHave FROM make"), "laboratoryb|0|true");
  const std::string news = fillIn(words().TechnologyDesc, tables().make.at("laboratoryb").name,
                                  tables().army.at("barracksb").name);
  EXPECT_THAT(logLines(), ElementsAre(news));
  EXPECT_THAT(texts(&byKey("popup")), ElementsAre(news));
  EXPECT_GT(byKey("makereactorb").worldBox().minY(), byKey("makelaboratoryb").worldBox().maxY());
  EXPECT_FALSE(button("makereactorb").hasRedDot());
  EXPECT_FALSE(button("makelaboratoryb").hasRedDot());

  advance(2);
  tapKey("makelaboratoryb");
  // A tap on an owned technology passes without a word and takes nothing, or the crystal would not
  // suffice for the next purchase.
  EXPECT_THAT(toasts(), IsEmpty());
  tapKey("makereactorb");
  for (const char* item : {"crystal", "gas", "reactorbhn"}) EXPECT_EQ(save.item(item), 0) << item;
}

TEST_F(TechnologyTest, APurchaseThatTheSaveRefusesIsUndoneOnTheScreenToo) {
  setItems({{"crystal", 7}, {"gas", 5}});
  navigator().openTechnology();
  // The trigger makes SQLite fail the insert into make, so the crystal already taken has to come
  // back in memory as well as in the file.
  save.execute(
      "CREATE TRIGGER refuse BEFORE INSERT ON make BEGIN SELECT RAISE(ABORT, 'refused'); END");
  tapKey("makelaboratoryb");
  EXPECT_THAT(log.takeErrors(), ElementsAre(testing::HasSubstr("refused")));
  EXPECT_THAT(toasts(), ElementsAre(words().SaveFailed));
  EXPECT_FALSE(findKey("popup"));
  EXPECT_THAT(logLines(), IsEmpty());
  EXPECT_FALSE(findKey("makereactorb"));
  EXPECT_TRUE(button("makelaboratoryb").hasRedDot());
  EXPECT_EQ(playerData().getItemNum("crystal"), 7);
  EXPECT_EQ(save.item("crystal"), 7);

  // A file that is only busy keeps the purchase, which it stores with the next write.
  save.execute("DROP TRIGGER refuse");
  advance(6);
  {
    sql::Database other(playerData().dbPath());
    // A second connection holds the file locked during the tap. The inner block ends the lock
    // again.
    const sql::Transaction lock(other);
    tapKey("makelaboratoryb");
  }
  log.takeErrors();
  EXPECT_THAT(toasts(), ElementsAre(fillIn(words().SaveFailedBecause, words().SaveLocked)));
  EXPECT_TRUE(findKey("popup") && findKey("makereactorb"));
  EXPECT_EQ(playerData().getItemNum("crystal"), 5);
}

TEST_F(TechnologyTest, AShortageNamesEveryItemAndTakesNothing) {
  // Owning laboratoryb is what puts reactorb into the list; set here directly, it costs nothing.
  playerData().sqliteUpdateMake("laboratoryb", true);
  setItems({{"crystal", 4}, {"gas", 5}});
  navigator().openTechnology();
  Node& row = *byKey("makereactorb").parent();
  tapKey("makereactorb");
  const std::string& part = tables().itemConf.at("reactorbhn").name;
  // Crystal is one short and the part is missing altogether, so both stand in one toast, while the
  // sufficient gas is not named.
  EXPECT_THAT(toasts(), ElementsAre("Crystal insufficient  " + part + " insufficient"));
  EXPECT_EQ(save.item("gas"), 5);

  const auto label = [&](const std::string& text) { return findText(text, &row); };
  EXPECT_EQ(label("Crystal X5")->color(), colors::notEnough);
  EXPECT_EQ(label("Gas X5")->color(), colors::btn);
  EXPECT_LT(label(part + " X1")->position().y, label("Gas X5")->position().y);

  swipeRight();
  advance(0.6);
  EXPECT_FALSE(findKey("makereactorb"));
}

TEST_F(TechnologyTest, TheRulesRefuseWhatIsLockedOrOwned) {
  setItems({{"crystal", 99}, {"gas", 99}, {"reactorbhn", 1}});
  // The items would pay for reactorb, but laboratoryb must come first. The refusal is an empty
  // Verdict, the same as for something already owned.
  EXPECT_EQ(model.buy("reactorb"), Verdict{});
  EXPECT_TRUE(model.canBuyAny());
  EXPECT_TRUE(model.buy("laboratoryb"));
  EXPECT_EQ(model.buy("laboratoryb"), Verdict{});
  // 99 less 2: the second attempt took nothing.
  EXPECT_EQ(save.item("crystal"), 97);
  setItems({{"crystal", 0}});
  EXPECT_FALSE(model.canBuyAny());
}

}  // namespace
}  // namespace vesk
