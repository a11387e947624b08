/*
 * Follows the game from launch to its first screens: the loading screen, the tip, the hub, a
 * restart in the middle of play, and starts that fail on bad data. The Driver tests launch the
 * game themselves, while the Stage tests begin with one that is already running. Vesk_Main() puts
 * up the loading screen, and the background follows only with the next frame.
 */
#include <gmock/gmock.h>

#include "support/stage.h"
#include "support/test_tables.h"
#include "vesk/wizard/guide_model.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(StartUp, ShowsTheLoadingScreenForAFrame) {
  test::Driver driver({.language = Language::Chinese});
  driver.game().Vesk_Main();
  EXPECT_THAT(driver.texts(), ElementsAre("LOADING..."));
  // The words are loaded by now, in the chosen language, though the background is not yet on
  // stage.
  EXPECT_EQ(driver.game().tables.words.Cancel, "取消");
  EXPECT_FALSE(driver.game().ui.bg.isOnStage());
  driver.frame();
  EXPECT_FALSE(driver.showsText("LOADING..."));
  EXPECT_TRUE(driver.game().ui.bg.isOnStage());
  EXPECT_TRUE(driver.engine().frames().find("bg_1.png"));
}

// Launched at other times, the game shows other tips and a hub that moves otherwise.
TEST(StartUp, EachLaunchDrawsItsOwnTipAndLooks) {
  test::Driver driver;
  // With the wizard finished, each launch goes through to the hub.
  driver.logIn([](PlayerData& save) { saveWizardStep(save, WizardStep::Finished); });
  const Words& words = driver.game().tables.words;
  const std::set<std::string> allTips = {words.tips1, words.tips2, words.tips3, words.tips4,
                                         words.tips5, words.tips6, words.tips7};
  std::set<std::string> tips;
  std::set<std::vector<std::string>> scanners;
  for (int launch = 0; launch < 6; ++launch) {
    driver.reopen();
    // Without this step all launches would happen at the same time on the driver's clock.
    driver.clock.advance(1);
    driver.start();
    std::string tip;
    // Looks at each frame until one of the seven tips is among the texts shown.
    ASSERT_TRUE(driver.advanceUntil([&] {
      for (const std::string& text : driver.texts()) {
        if (allTips.contains(text)) tip = text;
      }
      return !tip.empty();
    }));
    tips.insert(tip);
    driver.waitForKey("hub");
    driver.advance(20);
    scanners.insert(driver.texts(&driver.byKey("scanner")));
  }
  // Six draws from seven tips may well repeat, so three different ones are enough. The scanner's
  // texts must differ at every launch.
  EXPECT_GT(tips.size(), 2U);
  EXPECT_EQ(scanners.size(), 6U);
}

TEST(StartUp, ARestartLeavesNothingOfTheOldScene) {
  test::Stage stage;
  VeskPublic& veskPublic = stage.game().veskPublic;
  // Fills the scene with things that could survive a restart: a tip shown and one waiting, a
  // loading notice, a robot's speech, a map action and a touch.
  veskPublic.showTips("starting");
  veskPublic.showTips("queued");
  veskPublic.loadingShow("waiting");
  veskPublic.showRobot("talking");
  veskPublic.mapAction(2, {});
  stage.tap({10, 10});

  stage.game().Vesk_Main();
  EXPECT_EQ(stage.findFrames("loading.png").size(), 1u);
  EXPECT_EQ(stage.texts().size(), 1u);  // the tip
  stage.frame();
  EXPECT_EQ(stage.engine().scheduler().timeScale(), 1);
  for (const char* text : {"waiting", "talking"}) EXPECT_FALSE(stage.showsText(text));
  veskPublic.loadingHide();
  stage.press(Key::Back);  // heard once: twice would exit
  stage.advance(1);
  // The list must hold this toast alone, so neither "starting" nor "queued" has come through from
  // before the restart.
  EXPECT_THAT(stage.toasts(), ElementsAre(stage.words().TwiceExitGame));
  EXPECT_FALSE(stage.engine().hasEnded());
}

TEST(StartUp, AMalformedDataFileStopsItByName) {
  test::DataOverlay overlay;
  overlay.write("rules/make.json", "{");
  test::Driver driver;
  // Put in front of the other folders, so that the broken make.json is found before the real one.
  driver.game().paths.prepend(overlay.folder());
  EXPECT_THAT([&] { driver.game().Vesk_Main(); },
              testing::ThrowsMessage<DataError>(HasSubstr("make.json")));
}

TEST(StartUp, TheSavesFailuresAreShownInTheEditionsLanguage) {
  for (const Language language : {Language::English, Language::Chinese}) {
    test::Stage stage({.language = language});
    // Makes any insert into make fail, so the update below reaches the player as a toast.
    stage.save.execute(
        "CREATE TRIGGER full BEFORE INSERT ON make BEGIN SELECT RAISE(FAIL, 'x'); END");
    stage.playerData().sqliteUpdateMake("laboratoryb", true);
    EXPECT_THAT(stage.toasts(), ElementsAre(stage.words().SaveFailed));

    // A lone brace is unfinished JSON, which fails when the save is read again on reentry.
    stage.save.execute("UPDATE player SET value = '{'");
    stage.reenter();
    EXPECT_THAT(stage.log.takeErrors(), testing::Not(IsEmpty()));
    EXPECT_TRUE(stage.showsText("playerData.db"));
    const Words& words = stage.words();
    EXPECT_TRUE(stage.showsText(words.SaveBadRecord + "\n[json.exception.parse_error"));
    // The text itself is only the label; its parent is what takes the touch.
    stage.tap(*stage.byText(words.Exit).parent());
    EXPECT_TRUE(stage.engine().hasEnded());
  }
}

}  // namespace
}  // namespace vesk
