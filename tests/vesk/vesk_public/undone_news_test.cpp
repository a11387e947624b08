/*
 * Checks that an action whose save is refused leaves no trace, neither in the news the player gets
 * nor on the open screen. Helpers bring a stage to the point just before the deciding tap. The
 * tests then record the save's contents, make the item table refuse writes, tap, and compare.
 * Refusal has to start after the preparation, which itself needs to write. Both tests compare the
 * whole save, so what an action wrote to other tables must be undone too.
 */
#include <gmock/gmock.h>

#include <set>

#include "support/scripted_channel.h"
#include "support/stage.h"
#include "vesk/city/city_controller.h"

namespace vesk::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Mines that have worked for so many ticks while the game was closed, and their screen.
void openMining(Stage& stage, int ticks) {
  stage.playerData().sqliteUpdateMineral("A13", 1);
  // A tick is 240 s, so 3 ticks move the clock 720 s ahead before the game is entered again.
  stage.clock.advance(ticks * 240);
  stage.reenter();
  stage.navigator().openCity();
  stage.tapKey("cityrightBtn");
  stage.advance(0.6);
}

// Room and means for 15 recruits, and the fortress.
void openFortress(Stage& stage) {
  stage.playerData().sqliteUpdateMapGetArmy("barracksb", 2);
  stage.playerData().sqliteUpdateMapGetArms("recruit", 5);
  // A copy, so the multiplication leaves the tables alone. Means for 20 keep the room for 15 as
  // the limit.
  ItemCounts stock = stage.tables().arms.at("recruit").consume;
  for (auto& [item, each] : stock) each *= 20;
  stage.setItems(stock);
  stage.navigator().openCastle();
  stage.advance(0.6);
}

// A reached honor, and the fortress's honors.
void openHonors(Stage& stage) {
  stage.playerData().sqliteUpdateHonor("War", 12);
  stage.navigator().openCastle();
  stage.tapKey("castleHonor");
  stage.advance(0.6);
}

// Up to the recruiting dialog's Buy.
void chooseAllRecruits(Stage& stage) {
  stage.tapKey("recruitrecruit");
  const Rect slider = stage.byKey("slider").worldBox();
  // The drag ends 100 past the slider's right edge, so that it reaches the maximum whatever the
  // slider's width.
  stage.drag(slider.center(), {slider.maxX() + 100, slider.center().y});
}

// A deal that the save refuses did not happen: the player sees why, and no toast, log line or
// popup says that it did, nor does a report to the channel's analytics.
TEST(UndoneNews, IsNeitherToastedLoggedPoppedUpNorReported) {
  // Opens the visitor's dialog at once but returns the answering tap for later. The returned
  // function refers to the stage and must not outlive it.
  const auto visitor = [](Stage& stage, const char* id, EventOffer offer, const char* answer) {
    stage.navigator().openCity();
    offer.conf = &stage.tables().randomeventsConf.at(id);
    stage.game().city->randomeventsUI(offer);
    return [&stage, answer] { stage.tapKey(answer); };
  };
  // Each entry prepares its screen and returns the one tap that closes the deal. This split lets
  // the loop refuse writes between the two.
  const std::pair<const char*, std::function<std::function<void()>(Stage&)>> deals[] = {
      {"the reclaimer",
       [&](Stage& stage) {
         return visitor(stage, "chengben2", {{}, {{"crystal", 3000}}, {{"diamond", 12}}, {}},
                        "confirm2");
       }},
      {"the dice gambler",
       [&](Stage& stage) {
         stage.setItems({{"money", 1000}});
         return visitor(stage, "gambling", {{}, {{"money", 200}}, {}, {{"money", 300}}}, "confirm");
       }},
      {"a pack at the market",
       [](Stage& stage) {
         stage.setItems({{"money", 250}});
         stage.navigator().openBlackshop();
         // The packs come up on a long press, so the good is held for 1.1 s before pack10 can be
         // tapped.
         stage.hold(stage.reach(stage.byKey("blackshopcrystal")), 1.1);
         return [&stage] { stage.tapKey("pack10"); };
       }},
      {"a building",
       [](Stage& stage) {
         stage.navigator().openBasic();
         return [&stage] { stage.tapKey("basicfood"); };
       }},
      {"the mines' yield",
       [](Stage& stage) {
         openMining(stage, 3);
         return [&stage] { stage.tapKey("miningUIOneKeyChargeMineral"); };
       }},
      {"recruits",
       [](Stage& stage) {
         openFortress(stage);
         chooseAllRecruits(stage);
         return [&stage] { stage.tapKey("buy"); };
       }},
      {"an honor",
       [](Stage& stage) {
         openHonors(stage);
         return [&stage] { stage.tapKey("honorWarfare1"); };
       }},
  };
  for (const auto& [deal, prepare] : deals) {
    SCOPED_TRACE(deal);
    // Declared before the stage so that it is destroyed after it, since the stage's analytics
    // report to this channel.
    ScriptedChannel channel;
    Stage stage;
    stage.game().analyticsSDK = AnalyticsSDK(channel.analyticsPlugin(), Platform::Android);
    const std::function<void()> take = prepare(stage);
    stage.advance(1);
    const auto before = stage.save.contents();
    stage.save.refuseWrites("item");
    // Drops what opening the screen reported, so that the check below sees the calls of the tap
    // alone.
    channel.takeCalls();
    take();
    EXPECT_THAT(channel.takeCalls(), IsEmpty());
    EXPECT_FALSE(stage.findKey("popup"));
    std::set<std::string> toasts;  // a queue shows one at a time
    // Looks every 0.5 s for 10 s, which gives queued toasts time to come up. One toast is seen in
    // several looks, and the set counts it once.
    for (int shown = 0; shown < 20; ++shown, stage.advance(0.5)) {
      for (std::string& toast : stage.toasts()) toasts.insert(std::move(toast));
    }
    EXPECT_THAT(toasts, ElementsAre(stage.words().SaveFailed));
    // Each() also accepts an empty list, so Not(IsEmpty()) is needed to prove that a write was
    // really refused.
    EXPECT_THAT(stage.log.takeErrors(), AllOf(Not(IsEmpty()), Each(HasSubstr("refused"))));
    EXPECT_THAT(stage.logLines(), IsEmpty());
    EXPECT_EQ(stage.save.contents(), before) << testing::PrintToString(stage.texts());
  }
}

// What a player sees of a node: the texts and the pictures shown, in drawing order.
std::vector<std::string> looks(Stage& stage, Node& under) {
  std::vector<std::string> seen;
  // Drawing order makes the lists comparable one by one. The predicate lets through labels and
  // sprites alone, so whatever is not a label can be cast to Sprite. Positions and colours are not
  // part of the result.
  for (Node* node : stage.findAll(
           [](Node& each) { return dynamic_cast<Label*>(&each) || dynamic_cast<Sprite*>(&each); },
           &under)) {
    const auto* label = dynamic_cast<Label*>(node);
    seen.push_back(label ? label->text() : static_cast<Sprite*>(node)->frame().name);
  }
  return seen;
}

// Full at 200.
void openFullMining(Stage& stage) {
  openMining(stage, 40);
}

// The row is the parent of its button, so comparing it covers the texts and pictures beside the
// button as well.
Node& rowOf(Stage& stage, std::string_view key) {
  return *stage.byKey(key).parent();
}

// An action that the save refuses did not happen: the open screen shows memory as it is again,
// which is what it showed before the tap, and no popup says otherwise.
TEST(UndoneAction, LeavesTheOpenScreenAsItWas) {
  struct Case {
    const char* action;
    std::function<void(Stage&)> open;
    // A function rather than a node, because it is called again after the action, when a redraw
    // may have replaced the node.
    std::function<Node&(Stage&)> part;  // what the action changes on screen
    std::function<void(Stage&)> take;
  };
  const auto row = [](const char* key) {
    // The return type must be spelled out: a deduced one would drop the reference and yield a Node
    // by value.
    return [key](Stage& stage) -> Node& { return rowOf(stage, key); };
  };
  const auto screen = [](const char* key) {
    return [key](Stage& stage) -> Node& { return stage.byKey(key); };
  };
  const auto tapping = [](const char* key) { return [key](Stage& stage) { stage.tapKey(key); }; };
  const Case cases[] = {
      {"a warehouse purchase",
       [](Stage& stage) {
         openFullMining(stage);
         stage.setItems({{"money", 1000}});
       },
       screen("mining"),
       [](Stage& stage) {
         stage.tapKey("upgrade");
         stage.tapKey("buy money");
       }},
      {"the mines' yield", openFullMining, screen("mining"),
       tapping("miningUIOneKeyChargeMineral")},
      {"recruits", openFortress, row("recruitrecruit"),
       [](Stage& stage) {
         chooseAllRecruits(stage);
         stage.tapKey("buy");
       }},
      {"a building's level",
       [](Stage& stage) {
         stage.playerData().sqliteUpdateBasic("food", 2);
         // The mines and the items are written as one action, committed before the screen opens.
         // The building stands at level 2, so the stock is what level 3 asks for.
         SaveAction action(stage.playerData());
         for (const MineConf& mine : stage.tables().mineralConf) {
           stage.playerData().sqliteUpdateMineral(mine.id, 0);
         }
         stage.setItems(stage.tables().basicConf.at("food").level(3).item);
         action.commit();
         stage.navigator().openBasic();
       },
       row("basicfood"), tapping("basicfood")},
      {"a barracks' level",
       [](Stage& stage) {
         stage.playerData().sqliteUpdateMapGetArmy("barracksb", 1);
         stage.playerData().sqliteUpdateMake("laboratoryb", true);
         stage.setItems({{"crystal", 3}});
         stage.navigator().openArmy();
       },
       row("armyuibarracksb"), tapping("armyuibarracksb")},
      {"an honor", openHonors, row("honorWarfare1"), tapping("honorWarfare1")},
  };
  for (const auto& [action, open, part, take] : cases) {
    SCOPED_TRACE(action);
    Stage stage;
    open(stage);
    stage.advance(1);
    // Taken after a second, when the screen has settled, and before the refusal, so it shows what
    // the stored state looks like.
    const std::vector<std::string> shown = looks(stage, part(stage));
    const auto stored = stage.save.contents();
    stage.save.refuseWrites("item");
    take(stage);
    // Long enough for the screen to be redrawn, yet short enough for the toast to be still up for
    // the next check.
    stage.advance(1.5);
    EXPECT_THAT(stage.toasts(), ElementsAre(stage.words().SaveFailed));
    EXPECT_FALSE(stage.findKey("popup"));
    // Compares the same part found anew, so a count, level or picture left over from the undone
    // action shows as a difference.
    EXPECT_EQ(looks(stage, part(stage)), shown);
    EXPECT_EQ(stage.save.contents(), stored);
    EXPECT_THAT(stage.log.takeErrors(), Each(HasSubstr("refused")));
  }
}

}  // namespace
}  // namespace vesk::test
