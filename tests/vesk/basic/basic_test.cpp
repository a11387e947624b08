/*
 * Plays the building screen: which rows are listed, what a tap pays and saves, and where the
 * guide's glare leads. Tests call open() again after changing mines or levels, since it rebuilds
 * the list. Levels can ask for owned mines as well as items, and mines decide whether a row is
 * listed on opening.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "support/stage.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BasicTest : public testing::Test, public test::Stage {
 protected:
  // Opens the screen afresh, and gives the keys of its rows from the top.
  std::vector<std::string> open() {
    // Rows of an earlier opening would otherwise be found together with the new ones.
    game().ui.bg.removeAllChildren();
    navigator().openBasic();
    std::vector<std::string> keys;
    for (Node* row : findAll([](Node& node) { return dynamic_cast<ListRow*>(&node); })) {
      // findAll() meets the lowest row first, so putting each key in front gives the order from
      // the top.
      keys.insert(keys.begin(), static_cast<ListRow*>(row)->leftBtn.key());
    }
    return keys;
  }
  // Sets the first mines of the table; count must not exceed their number, as the loop runs
  // without an end check.
  void ownMines(int count, bool ishave = true) {
    SaveAction action(playerData());
    for (auto mine = tables().mineralConf.begin(); count-- > 0; ++mine) {
      playerData().sqliteUpdateMineral(mine->id, 0, ishave);
    }
  }
  ListRow& row(const std::string& id) {
    // The key belongs to the row's button, and the button's parent is the row itself.
    return static_cast<ListRow&>(*byKey("basic" + id).parent());
  }

  const Building& depot = tables().basicConf.at("food");
};

TEST_F(BasicTest, ATapBuildsAndIsSavedAsOne) {
  EXPECT_THAT(open(), ElementsAre("basicfood", "basicxingjikc"));
  EXPECT_TRUE(button("basicfood").hasRedDot());
  EXPECT_FALSE(button("basicxingjikc").hasRedDot());
  EXPECT_FALSE(row("food").lvNode.isVisible());

  const unsigned commits = save.commits();
  tapKey("basicfood");
  EXPECT_EQ(save.commits(), commits + 1);
  EXPECT_EQ(save.item("crystal"), 9);
  EXPECT_EQ(save.row("SELECT id, lv, ishave FROM basic"), "food|1|true");
  EXPECT_THAT(texts(&byKey("popup")),
              ElementsAre(depot.name + " reached level 1", depot.level(1).desc));
  EXPECT_THAT(logLines(),
              ElementsAre(depot.name + " " + words().BuildSuccess + depot.level(1).desc));
  EXPECT_EQ(findFrames("num.green.1.png", &row("food")).size(), 1u);
  EXPECT_EQ(byText("Crystal X20").color(), colors::notEnough);
  EXPECT_FALSE(button("basicfood").hasRedDot());

  advance(2);
  tapKey("basicfood");
  // The next level asks for 4 mines; the refused tap commits nothing.
  EXPECT_THAT(toasts(), ElementsAre(fillIn(words().NeedMineral, 4)));
  EXPECT_EQ(save.commits(), commits + 1);
}

TEST_F(BasicTest, ALevelIsListedOnceItsMinesAreOwned) {
  playerData().sqliteUpdateBasic("food", 2);
  // Ten mines that are known but not owned count for nothing, and nine owned are one too few.
  ownMines(10, false);
  ownMines(9);
  EXPECT_THAT(open(), ElementsAre("basicxingjikc"));
  ownMines(10);
  setItems({{"crystal", 300}});
  EXPECT_THAT(open(), ElementsAre("basicxingjikc", "basicfood"));

  tapKey("basicfood");
  // One toast names all that is lacking, and the 300 crystals at hand are not taken in part.
  EXPECT_THAT(toasts(), ElementsAre("Gas insufficient  Coins insufficient"));
  EXPECT_EQ(save.item("crystal"), 300);
  tap(byKey("info", &row("food")));
  // The box describes the level already reached, not the one on offer.
  EXPECT_THAT(texts(&byKey("tipsBox")), ElementsAre(depot.level(2).desc));
}

TEST_F(BasicTest, TheLastLevelCompletesTheRow) {
  setItems({{"money", 5}});
  open();
  tapKey("basicxingjikc");
  advance(2);
  tapKey("basicxingjikc");
  EXPECT_TRUE(row("xingjikc").isComplete());
  EXPECT_FALSE(row("xingjikc").lvNode.isVisible());
  // The two taps take 1 money in all, and the second brings no complaint.
  EXPECT_EQ(save.item("money"), 4);
  EXPECT_THAT(toasts(), IsEmpty());
}

TEST_F(BasicTest, TheGuideReachesTheWayOutEvenWhenTheMeansRunOut) {
  setStep(WizardStep::Build);
  // Enough for one level of each building. Afterwards nothing can be paid for, and the glare must
  // still move on to the close button.
  setItems({{"money", 1}, {"crystal", 1}});
  open();
  for (const char* key : {"basicfood", "basicxingjikc"}) {
    EXPECT_TRUE(findKey("glare", &byKey(key)));
    EXPECT_FALSE(findKey("glare", &byKey("basicCloseBtn")));
    tapKey(key);
    advance(2);
  }
  EXPECT_TRUE(findKey("glare", &byKey("basicCloseBtn")));
  tapKey("basicCloseBtn");
  advance(0.6);
  EXPECT_FALSE(findKey("basicfood"));
}

}  // namespace
}  // namespace vesk
