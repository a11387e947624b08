#include <fmt/core.h>
#include <gmock/gmock.h>

#include <set>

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

// A deal that the save refuses did not happen: the player sees why, and no toast, log line or
// popup that says it did.
TEST(UndoneNews, IsNeitherToastedLoggedNorPoppedUp) {
  const auto visitor = [](Stage& stage, const char* id, EventOffer offer, const char* answer) {
    stage.navigator().openCity();
    offer.conf = &stage.tables().randomeventsConf.at(id);
    stage.game().city->randomeventsUI(offer);
    return [&stage, answer] { stage.tapKey(answer); };
  };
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
         stage.playerData().sqliteUpdateMineral("A13", 1);
         stage.clock.advance(3 * 240);
         stage.reenter();
         stage.navigator().openCity();
         stage.tapKey("cityrightBtn");
         stage.advance(0.6);
         return [&stage] { stage.tapKey("miningUIOneKeyChargeMineral"); };
       }},
      {"recruits",
       [](Stage& stage) {
         stage.playerData().sqliteUpdateMapGetArmy("barracksb", 2);
         stage.playerData().sqliteUpdateMapGetArms("recruit", 5);
         ItemCounts stock = stage.tables().arms.at("recruit").consume;
         for (auto& [item, each] : stock) each *= 20;
         stage.setItems(stock);
         stage.navigator().openCastle();
         stage.advance(0.6);
         stage.tapKey("recruitrecruit");
         const Rect slider = stage.byKey("slider").worldBox();
         stage.drag(slider.center(), {slider.maxX() + 100, slider.center().y});
         return [&stage] { stage.tapKey("buy"); };
       }},
      {"an honor",
       [](Stage& stage) {
         stage.playerData().sqliteUpdateHonor("War", 12);
         stage.navigator().openCastle();
         stage.tapKey("castleHonor");
         stage.advance(0.6);
         return [&stage] { stage.tapKey("honorWarfare1"); };
       }},
  };
  for (const auto& [deal, prepare] : deals) {
    SCOPED_TRACE(deal);
    Stage stage;
    const std::function<void()> take = prepare(stage);
    stage.advance(1);
    const auto before = stage.save.contents();
    for (const char* change : {"INSERT", "UPDATE"}) {
      stage.save.execute(fmt::format(
          "CREATE TRIGGER refuse{0} BEFORE {0} ON item BEGIN SELECT RAISE(ABORT, 'refused'); END",
          change));
    }
    take();
    EXPECT_FALSE(stage.findKey("popup"));
    std::set<std::string> toasts;  // a queue shows one at a time
    for (int shown = 0; shown < 20; ++shown, stage.advance(0.5)) {
      for (std::string& toast : stage.toasts()) toasts.insert(std::move(toast));
    }
    EXPECT_THAT(toasts, ElementsAre(stage.words().SaveFailed));
    EXPECT_THAT(stage.log.takeErrors(), AllOf(Not(IsEmpty()), Each(HasSubstr("refused"))));
    EXPECT_THAT(stage.logLines(), IsEmpty());
    EXPECT_EQ(stage.save.contents(), before) << testing::PrintToString(stage.texts());
  }
}

}  // namespace
}  // namespace vesk::test
