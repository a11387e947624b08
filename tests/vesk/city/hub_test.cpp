/*
 * Checks the city hub: which section buttons and red dots appear, the resource list, swipes to the
 * neighbouring screens, the greeting, the scanner, the sound switches and sharing. The Hub
 * fixture's open() rebuilds the screen, and its helpers sections() and hasDot() do so before they
 * look, since buttons and dots are settled when the hub opens. A test therefore changes the player
 * data and then asks a helper. The Sharing tests need their own configuration and set up separate
 * stages.
 */
#include <gmock/gmock.h>

#include "base/files.h"

#include "support/map_fixture.h"
#include "vesk/city/city_controller.h"

namespace vesk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Hub : testing::Test, Stage {
  void open() {
    // Removes the former screen, which would otherwise stay beside the new one and give each key
    // twice.
    game().ui.bg.removeAllChildren();
    navigator().openCity();
  }
  // The numbers of the section buttons, from the top; a "*" marks a red dot.
  std::string sections() {
    open();
    std::string shown;
    float y = game().sys.height - 130;
    for (const char number : std::string("12345*")) {
      const std::string key = std::string("city") + number;
      if (!findKey(key)) continue;
      // The expected height moves down only for a button that exists: the first stands 130 below
      // the top, the next at 225, whichever sections they are. A gap left for a locked section
      // would fail here.
      EXPECT_EQ(button(key).worldBox().center(), Vec2(120, std::exchange(y, y - 95)));
      shown += number;
      if (button(key).hasRedDot()) shown += '*';
    }
    return shown;
  }
  bool hasDot(const char* key) {
    open();
    return findKey("redDot", &byKey(key)) != nullptr;
  }
  std::vector<std::string> resources() { return texts(&byKey("resources")); }
  void enterMap(int map) { playerData().sqliteUpdateMapPort(map, "A1", {}, true); }
};

TEST_F(Hub, SectionsAppearAsTheyAreUnlockedAndCloseRanks) {
  // Without crystals and diamonds nothing can be afforded, so no dot of that kind blurs the first
  // results.
  setItems({{"crystal", 0}, {"diamond", 0}});
  EXPECT_EQ(sections(), "1");
  setItems({{"tavernPass", 1}});
  EXPECT_EQ(sections(), "15*");
  playerData().sqliteUpdateBasic("food");
  // Each line opens one section: food the base at 4, the black shop 2, the science pass 3.
  playerData().player.blackshop = true;
  setItems({{"sciencePass", 1}});
  EXPECT_EQ(sections(), "12*345*");
  for (const MarketGood& good : tables().shopConf) {
    // The shop's dot stands for goods not yet looked at; marking each good as seen removes it.
    playerData().player.blink_port.insert("blackshop" + good.id);
  }
  EXPECT_EQ(sections(), "12345*");
  // With plenty of everything, 1, 3 and 4 get their dots, while the shop, whose goods are all
  // seen, stays without.
  for (const ItemConf& item : tables().itemConf) playerData().item[item.id].num = 100'000;
  EXPECT_EQ(sections(), "1*23*4*5*");
}

TEST_F(Hub, TheGuideHoldsTechnologyBackUntilTheMinesWereSeen) {
  setItems({{"sciencePass", 1}});
  playerData().sqliteUpdateMineral("A1", 0);
  open();
  EXPECT_TRUE(findKey("city3"));
  // The pass still unlocks technology, but this step of the guide hides it and the left corner,
  // and lights up the way to the mines.
  setStep(WizardStep::Mining);
  open();
  EXPECT_FALSE(findKey("city3"));
  EXPECT_FALSE(findKey("cityleftBtn"));
  EXPECT_TRUE(findKey("glare", &byKey("cityrightBtn")));
  // Seeing the mine once is enough, though the guide's step has not changed.
  playerData().player.blink_port.insert("miningA1");
  open();
  EXPECT_TRUE(findKey("city3"));
}

TEST_F(Hub, CornerDotsFollowTheirCauses) {
  EXPECT_FALSE(hasDot("cityrightBtn"));
  playerData().sqliteUpdateMineral("A13", 6);
  EXPECT_TRUE(hasDot("cityrightBtn"));
  playerData().player.blink_port.insert("miningA13");
  EXPECT_FALSE(hasDot("cityrightBtn"));
  // Time alone brings the dot back: the mine was seen, but 8160 seconds later there is again
  // something to look at.
  clock.advance(34 * 240);
  EXPECT_TRUE(hasDot("cityrightBtn"));

  EXPECT_FALSE(hasDot("cityleftBtn"));
  setItems({{"stargem", 1}});
  EXPECT_TRUE(hasDot("cityleftBtn"));
  // Each cause is taken away before the next is tried, so a dot can have one reason only.
  setItems({{"stargem", 0}});
  const Id& commander = tables().commanderConf.begin()->id;
  playerData().sqliteUpdateCommander(commander);
  EXPECT_TRUE(hasDot("cityleftBtn"));
  playerData().sqliteUpdateCommander(commander, true);
  EXPECT_FALSE(hasDot("cityleftBtn"));
  playerData().sqliteUpdateHonor("shiye", 1);
  EXPECT_TRUE(hasDot("cityleftBtn"));
}

TEST_F(Hub, TheResourceListFollowsTheInventory) {
  open();
  EXPECT_THAT(resources(), ElementsAre("Diamond:", "20", "Crystal:", "10"));
  // Coins at zero are listed, whereas star gems at zero, the pass and the KroganGem below are left
  // out.
  setItems({{"money", 0}, {"gas", 3}, {"transfer", 2}, {"stargem", 0}, {"sciencePass", 1}});
  playerData().addItem("KroganGem", 1, "test", false);
  // The hub is not reopened here; this call alone has to bring the open list up to date.
  context().updateInfos("changed");
  EXPECT_THAT(resources(), ElementsAre("Diamond:", "20", "Gas:", "3", "Coins:", "0",
                                       "Crystal:", "10", "Transfer Device:", "2"));
}

TEST_F(Hub, OnlyAClearSidewaysSwipeLeavesIt) {
  const struct {
    Vec2 travel;
    // The limits are tested from both sides: 50 to the left is too short and 51 enough, 100
    // upright is too steep and 99 still passes. The third case would pass but for the lock.
    bool isLocked, opens;
  } cases[] = {{{-50, 0}, false, false},
               {{-200, 100}, false, false},
               {{-200, 0}, true, false},
               {{-51, 99}, false, true}};
  for (const auto& [travel, isLocked, opens] : cases) {
    open();
    game().sys.isMoveMaskLock = isLocked ? TutorialLock::On : TutorialLock::Off;
    const Vec2 scanner{400, 240};
    drag(scanner, scanner + travel);
    EXPECT_EQ(findKey("mining") != nullptr, opens) << travel.x << ", " << travel.y;
  }
}

TEST_F(Hub, ScreensSlideEdgeToEdgeAndTakeNoTouchMeanwhile) {
  open();
  tapKey("cityrightBtn");
  advance(0.2);
  // Measured in the middle of the slide: the old screen's right edge touches the new one's left,
  // with neither gap nor overlap.
  EXPECT_NEAR(byKey("hub").worldBox().maxX(), byKey("mining").worldBox().minX(), 0.01);
  // Tapped while the screens still move, so it must be ignored. Had it worked, the hub would be
  // back instead of gone.
  tapKey("miningUIClose");
  advance(0.4);
  EXPECT_FALSE(findKey("hub"));
  EXPECT_FALSE(game().sys.isInCity);
  swipeRight();
  advance(0.6);
  // The screen that slid out is removed, not merely moved out of sight.
  EXPECT_EQ(game().ui.bg.children().size(), 1u);
  EXPECT_EQ(byKey("hub").position(), game().sys.center);
}

TEST_F(Hub, AnUnfinishedSortieOpensItsMapInstead) {
  useMap(*this, 1, R"({"name": "Yard", "tile": "map1.png", "music": "Desert",
    "terrain": [["S", "0"]], "port": {"S": {"type": "Start", "pic": "map_bag.png"}},
    "event": {"0": {"type": "end"}}, "monster": {}})");
  enterMap(1);
  // The two numbers disagree on purpose: the next map would be 2, but the unfinished sortie on map
  // 1 comes first.
  playerData().player.mapid = 2;
  playerData().player.temp.m_MapId = 1;
  EXPECT_FALSE(navigator().openCity());
  waitForKey("map");
  EXPECT_FALSE(findKey("hub"));
  EXPECT_FALSE(game().sys.isshowcitymapdialogue);
}

TEST_F(Hub, WelcomesThePlayerOnceBetweenTwoPlanets) {
  enterMap(1);
  // Neither before the first map nor while map 1 is the current one is there a greeting. It comes
  // when the saved map moves on to 2, with the text of map 1, and not a second time.
  for (const int next : {0, 1}) {
    playerData().player.mapid = next;
    open();
    EXPECT_FALSE(findKey("robot"));
  }
  playerData().player.mapid = 2;
  open();
  EXPECT_TRUE(showsText(tables().GetMapRes(1)->dialogue));
  tap({320, 100});
  open();
  EXPECT_FALSE(findKey("robot"));
}

TEST_F(Hub, TheScannerMeasuresWhileItsCursorMoves) {
  open();
  Node& scanner = byKey("scanner");
  EXPECT_EQ(texts(&scanner), std::vector<std::string>(8, "0"));
  advance(7.1);
  const Node& cursor = *findFrames("guangbiao.png").front();
  // A copy, kept to show later that the readings stand still once the cursor has faded.
  const std::vector<std::string> readings = texts(&scanner);
  for (int i = 0; i < 8; ++i) {
    const float at = i % 2 ? cursor.position().y : cursor.position().x;
    // Readings come in pairs of x and y. Each pair lies its own number of hundreds above the
    // cursor: for the second pair, reading less position must fall between 200 and 299.
    EXPECT_EQ((std::stoi(readings[i]) - static_cast<int>(at)) / 100, i / 2 + 1);
  }
  advance(6);
  EXPECT_EQ(cursor.opacity(), 0);
  EXPECT_EQ(texts(&scanner), readings);
  frameSeconds = 0.1;
  EXPECT_TRUE(advanceUntil([&] { return texts(&scanner) != readings; }, 60));
}

TEST_F(Hub, TheSwitchesActAtOnceAndLastOverARestart) {
  const auto volumes = [&] {
    return std::pair(engine().audio().musicVolume(), engine().audio().effectsVolume());
  };
  const auto release = [&](float x) {
    const Node& track = byKey("sound");
    drag(track.toWorld({60, 25}), track.toWorld({x, 25}));
  };
  open();
  tapKey("settings");
  tap(*findFrames("setting_music2.png").front());
  EXPECT_EQ(volumes(), std::pair(0.f, 1.f));
  // The knob has to be let go at 100 or beyond to switch off. At 99 it springs back and nothing is
  // written for the sound.
  release(99);
  EXPECT_THAT(save.rows("SELECT id FROM setting WHERE id = 'sound'"), IsEmpty());
  release(100);
  EXPECT_EQ(volumes(), std::pair(0.f, 0.f));
  // Past the other end still counts as on.
  release(-30);
  EXPECT_EQ(volumes(), std::pair(0.f, 1.f));
  tapText(words().Exit);
  EXPECT_FALSE(findKey("music"));

  reenter();
  // The silent music comes back from the save, not from the running game.
  EXPECT_EQ(volumes(), std::pair(0.f, 1.f));
}

TEST(Sharing, TheFirstCopyOfEachDayEarnsDiamonds) {
  Stage stage({.config = {.share = {.ShareUrl = "http://vesk.test/"}}});
  const Words& words = stage.words();
  const auto share = [&](const std::string& answer) {
    stage.tapKey("share");
    stage.tapText(answer);
    return stage.save.item("diamond");
  };
  stage.navigator().openCity();
  EXPECT_EQ(share(words.Cancel), 20);
  EXPECT_EQ(share(words.CopyText), 30);
  EXPECT_EQ(stage.engine().display().clipboard(), words.ShareDesc + "http://vesk.test/");
  EXPECT_THAT(stage.toasts(), ElementsAre("Diamond +10"));
  EXPECT_EQ(share(words.CopyText), 30);
  EXPECT_THAT(stage.logLines(), ElementsAre(words.ShareGet + "：Diamond +10", words.ShareNextDay));
  // Thirty-one days after a day in a month of that length the day's number is the same again. A
  // check of that number alone would withhold the reward.
  stage.clock.advance(31 * 86400);  // the same day of the next month
  EXPECT_EQ(share(words.CopyText), 40);
}

TEST(Sharing, ANativeMenuGetsTheKeysAndMayFail) {
  struct FailingMenu : ShareMenu {
    void showShareMenu(const ShareConfig& config, Result shareCallBack) override {
      for (const SharePlatform& platform : config.conf) platforms.push_back(platform.PlatType);
      twitterSecret = config.conf[1].credentials.at("consumer_secret");
      // Answers within the call itself, with a code that the game has to take as a failure: the
      // player gets a message and no diamonds.
      shareCallBack("70");
    }
    std::vector<int> platforms;
    std::string twitterSecret;
  };
  Stage stage({.config = {.share = {.twitter = {"key", "secret"}}}});
  stage.game().city->shareMenu = std::make_unique<FailingMenu>();
  // The stage owns the menu; this reference stays good as long as it is not replaced.
  const auto& menu = static_cast<FailingMenu&>(*stage.game().city->shareMenu);
  stage.navigator().share();
  EXPECT_THAT(menu.platforms, ElementsAre(10, 11, 22, 23, 14));
  EXPECT_EQ(menu.twitterSecret, "secret");
  EXPECT_THAT(stage.toasts(), ElementsAre(stage.words().ShareFail));
  EXPECT_EQ(stage.save.item("diamond"), 20);
}

// Also in the place of one that a full disk left empty or cut short, or that may not be read.
TEST(Sharing, TheHubLeavesAHalfSizePictureInTheDataFolder) {
  using std::filesystem::perms;
  // Filled at the end of the first round. The later cases read it through their functions, called
  // only when their turn comes, so the case without a file has to stay first.
  std::string whole;  // as the first opening draws it
  const struct {
    std::function<std::string()> contents;  // none: there is no file
    perms access;
  } cases[] = {
      {nullptr, perms::owner_all},
      {[] { return std::string(); }, perms::owner_all},
      {[&] { return whole.substr(0, whole.size() / 2); }, perms::owner_all},
      {[&] { return whole; }, perms::none},
  };
  for (std::size_t at = 0; at < std::size(cases); ++at) {
    SCOPED_TRACE(at);
    // The picture is drawn from the screen, so this stage must really render.
    Stage stage({.renders = true});
    const std::filesystem::path file = stage.folder / "sharePic.png";
    if (const auto& [contents, access] = cases[at]; contents) {
      ASSERT_TRUE(writeFile(file, contents()));
      std::filesystem::permissions(file, access);
    }
    stage.navigator().openCity();
    const SpriteFrame* picture = stage.engine().frames().loadPicture(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size, (Size{320, 320}));
    stage.engine().replaceScene().add<Sprite>(*picture).setPosition({160, 160});
    // A file of the right size could still be blank, so one point in the middle of the picture is
    // compared with black.
    EXPECT_NE(stage.pixelAt({160, 160}), kBlack);
    if (at == 0) whole = readFile(file).value();
  }
}

}  // namespace
}  // namespace vesk::test
