#include <gmock/gmock.h>

#include "support/newcomer.h"
#include "support/save_sql.h"
#include "vesk/roam/roam_controller.h"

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

// What the guide points at: the screen, its glares, and on the map the squad's cell, whether the
// marker or the arrow to it is in sight, and the hand's words.
std::string pointing(test::Driver& driver) {
  std::string seen;
  for (const char* key :
       {"hub", "basicCloseBtn", "armyuiCloseBtn", "mining", "close", "castleBattling", "map",
        "place", "victory", "defeat", "story", "result"}) {
    if (driver.findKey(key)) seen += std::string(key) + " ";
  }
  for (Node* glare : driver.findAll([](Node& node) { return node.key() == "glare"; })) {
    seen += glare->parent()->key() + " ";
  }
  if (driver.findKey("map")) {
    const Cell cell = driver.game().roam->sortie.cell;
    const Rect screen{{}, driver.game().sys.size};
    const bool isMarkerInSight = std::ranges::any_of(
        driver.findFrames("wizard_target.png"),
        [&](Node* marker) { return screen.contains(marker->worldBox().center()); });
    seen += fmt::format("at {},{} {}", cell.x, cell.y,
                        isMarkerInSight || driver.findKey("edgeArrow") ? "pointed" : "lost");
    const Words& words = driver.game().tables.words;
    for (const std::string* hand : {&words.ClickDesc, &words.ClickDesc1}) {
      if (driver.showsText(*hand)) seen += " " + *hand;
    }
  }
  return seen;
}

// The file refuses each move that the newcomer makes on the guide's screens, and the close of each
// battle, once. After each undone action the screen points at the same work as before, memory
// holds the stored step, and with the next move he does it again.
TEST(Tutorial, PointsAtTheSameWorkAfterEachUndoneAction) {
  FirstHalfHour game;
  test::Driver& driver = game.driver;
  const char* const tables[] = {"item",    "basic", "army",   "arms",
                                "mineral", "make",  "player", "mapPort"};
  std::string key;  // of what was refused
  std::string before;
  bool isRefused = false;
  std::set<std::string> undone;
  std::set<std::string> battles;
  game.play([&] {
    if (!driver.hasEntered()) return;
    const test::SaveSql save(driver.saveFile());
    if (isRefused && driver.findKey("battle")) return;  // until its close
    if (std::exchange(isRefused, false)) {
      for (const char* table : tables) save.allowWrites(table);
      // What did not write went on; what was undone is done again with this move.
      if (!driver.log.takeErrors().empty()) {
        undone.insert(key);
        EXPECT_EQ(pointing(driver), before);
        const std::string step = save.row("SELECT num FROM setting WHERE id = 'new_wizard_mgr'");
        EXPECT_EQ(step.empty() ? "1" : step,  // a new guide's first step is not stored
                  std::to_string(static_cast<int>(wizardStep(game.playerData()))));
        return;
      }
    }
    if (wizardStep(game.playerData()) == WizardStep::Finished) return;
    const bool isBattleAhead = driver.findKey("battlePrompt") && !driver.findKey("popup") &&
                               battles.insert(pointing(driver)).second;
    if (isBattleAhead) {
      key = "battle";
    } else {
      for (const char* page : {"popup", "place", "battlePrompt", "battle", "victory", "story"}) {
        if (driver.findKey(page)) return;
      }
      if (!driver.findKey("glare") && !driver.findKey("map")) return;
    }
    before = pointing(driver);
    if (!isBattleAhead) key = before.substr(0, before.find(' '));
    for (const char* table : tables) save.refuseWrites(table);
    isRefused = true;
  });
  EXPECT_THAT(undone, testing::IsSupersetOf({"basicCloseBtn", "armyuiCloseBtn", "mining", "close",
                                             "castleBattling", "map", "battle"}));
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
