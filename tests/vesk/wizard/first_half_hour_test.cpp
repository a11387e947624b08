#include <gmock/gmock.h>

#include "support/newcomer.h"
#include "support/save_sql.h"

namespace vesk {
namespace {

class FirstHalfHour {
 public:
  explicit FirstHalfHour(test::DriverOptions options = {}) : driver(std::move(options)) {}

  void play(const std::function<void()>& beforeMove) {
    driver.start();
    test::Newcomer(driver).playTutorial(beforeMove);
    const test::SaveSql save(driver.saveFile());
    EXPECT_EQ(save.row("SELECT num, isHave FROM setting WHERE id = 'new_wizard_mgr'"), "8|false");
    EXPECT_TRUE(holdsTutorialPlaces(playerData()));
    // Two buildings, a barracks at level 2, the laboratory and three working mines.
    EXPECT_EQ(save.row("SELECT (SELECT count(*) FROM basic), (SELECT sum(lv) FROM army), "
                       "(SELECT count(*) FROM make), (SELECT count(*) FROM mineral WHERE num > 0)"),
              "2|2|1|3");
    EXPECT_FALSE(driver.game().sys.isTutorialLocked());
  }
  void restart() {
    driver.reopen();
    driver.start();
  }
  PlayerData& playerData() { return driver.game().playerData; }

  test::Driver driver;
};

TEST(Tutorial, LeadsFromAnEmptyFolderThroughEveryStepToTheSecondMap) {
  for (const auto& [language, height] :
       {std::pair(Language::English, 960.f), {Language::Chinese, 853.f}}) {
    FirstHalfHour game({.language = language, .height = height});
    std::set<std::string> heard;
    game.play([&] {
      if (Node* robot = game.driver.findKey("robot")) heard.insert(game.driver.texts(robot).at(0));
    });
    const Words& words = game.driver.game().tables.words;
    EXPECT_THAT(heard, testing::UnorderedElementsAre(
                           words.wizardTxt5, words.wizard_3, words.wizard_4, words.wizard_5,
                           words.wizard_6, words.wizard_7, words.wizard_8, words.wizard_9,
                           words.wizard_10, words.wizard_11, words.wizard_12));
  }
}

// Nothing but the player may cut a step text short: no rebuild of the hub, no hook and no timer of
// another screen that runs while he only watches. Slow frames keep its time too.
TEST(Tutorial, EachStepTextStaysTenSecondsAfterItsTypingWhileThePlayerWaits) {
  for (const auto& [language, frameSeconds] :
       {std::pair(Language::English, 0.1), {Language::Chinese, 0.3}}) {
    FirstHalfHour game({.language = language});
    test::Driver& driver = game.driver;
    std::map<std::string, double> shown;  // text → seconds from its typing's end to its removal
    game.play([&] {
      driver.frameSeconds = frameSeconds;
      Node* robot = driver.findKey("robot");
      if (!robot || !driver.findKey("hub")) return;
      const std::string text = driver.texts(robot).at(0);
      if (shown.contains(text)) return;
      const Label& label = *driver.findText(text, robot);
      const Handle<> box = *robot;
      const auto isUp = [&] { return box && box->isOnStage(); };
      while (isUp() && label.revealed() != std::string::npos) driver.frame();
      const double typed = driver.engine().scheduler().now();
      while (isUp() && driver.engine().scheduler().now() < typed + 20) driver.frame();
      shown[text] = driver.engine().scheduler().now() - typed;
    });
    const Words& words = driver.game().tables.words;
    for (const std::string* text :
         {&words.wizard_3, &words.wizard_4, &words.wizard_5, &words.wizard_8, &words.wizard_9,
          &words.wizard_10, &words.wizard_11, &words.wizard_12}) {
      SCOPED_TRACE(*text);
      ASSERT_TRUE(shown.contains(*text));
      EXPECT_NEAR(shown[*text], 10, frameSeconds + 1e-6);
    }
  }
}

TEST(Tutorial, ReliesOnNoOrderAmongTheHandlersOfOneEvent) {
  FirstHalfHour game({.reversesHandlers = true});
  game.play({});
  EXPECT_EQ(game.playerData().dbPath(), game.driver.saveFile());
  game.restart();  // a returning player, whose first reply lets him in
  game.driver.waitForKey("hub");
  EXPECT_EQ(game.playerData().dbPath(), game.driver.saveFile());
}

class LostBattle : public testing::TestWithParam<int> {};

TEST_P(LostBattle, DoesNotStrandTheNewcomer) {
  FirstHalfHour game;
  int battles = 0;
  bool hasLost = false;
  game.play([&] {
    hasLost |= game.driver.findKey("defeat") != nullptr;
    if (game.driver.findKey("battlePrompt") && !game.driver.findKey("popup") &&
        ++battles == GetParam()) {
      game.playerData().sqliteUpdateMapGetArms("recruit", 1);
    }
  });
  EXPECT_TRUE(hasLost);
}
INSTANTIATE_TEST_SUITE_P(Tutorial, LostBattle, testing::Range(1, 5));

TEST(Tutorial, GoesOnAfterARestartAtEveryScreenOfEveryStep) {
  FirstHalfHour game;
  std::set<std::string> seen;
  game.play([&] {
    for (const char* key : {"nickname", "crawl", "hub", "basicCloseBtn", "armyuiCloseBtn",
                            "castleBattling", "mining", "close", "battle", "victory", "story"}) {
      if (!game.driver.findKey(key)) continue;
      const int step = static_cast<int>(wizardStep(game.playerData()));
      if (seen.insert(key + std::to_string(step)).second) return game.restart();
    }
  });
  EXPECT_THAT(seen, testing::IsSupersetOf({"nickname1", "crawl1", "hub1", "hub2", "hub3", "battle3",
                                           "victory3", "hub4", "hub5", "hub6", "hub7", "hub8"}));
}

}  // namespace
}  // namespace vesk
