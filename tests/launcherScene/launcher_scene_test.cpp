/*
 * Drives the launcher scene and checks its progress display, its retry countdown and its handover
 * to the game. The scripted tests fill a queue of events, which Scripted hands to the scene one
 * poll at a time, and then advance the stage. The last test downloads from an UpdateSite instead
 * and needs real time to pass, which waitFor gives it. Scripted writes to counters in its Stage,
 * so it must not outlive them.
 */
#include "launcherScene/launcher_scene.h"

#include <gmock/gmock.h>

#include <deque>
#include <set>
#include <thread>

#include "base/files.h"
#include "engine/sprite.h"
#include "support/driver.h"
#include "support/update_site.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using enum UpdateEvent::Kind;

struct Stage : Driver {
  // As short as the smallest step that a test below takes.
  explicit Stage(DriverOptions options = {}) : Driver(std::move(options)) { frameSeconds = 0.02; }
  // Runs while the counters still exist. Left to the base class, the scene would go after them,
  // and its updater would write to destroyed members.
  ~Stage() override { engine().replaceScene(); }  // its updater counts itself out here

  // With an updater that reports the `events`, and a game that only counts its starts.
  void openScripted() {
    const auto startGame = [this] {
      ++starts;
      // Read before the scene is replaced, as the label and the bar go with it.
      shownAtStart = {progress(), bar()};
      engine().replaceScene();
    };
    StartUpdate({engine(), game().sys, paths, clock, log, folder.path(), startGame,
                 [this](auto&, auto&) { return std::make_unique<Scripted>(*this); }});
  }

  // Gives a download real time, and the game clock next to none.
  bool waitFor(const std::function<bool()>& condition) {
    // At most 20,000 rounds of at least 1 ms, so some 20 seconds or more of real time, while the
    // game clock moves by 0.02 in all and a countdown hardly notices. The condition is asked once
    // more at the end, in case the last round fulfilled it.
    for (int tries = 0; tries < 20'000 && !condition(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine().tick(1e-6);
    }
    return condition();
  }

  // A node of another type throws std::bad_cast and so fails the test.
  const Label& label(std::string_view key) { return dynamic_cast<Label&>(byKey(key)); }
  std::string progress() { return label("progress").text(); }
  float bar() { return dynamic_cast<ProgressTimer&>(byKey("launcher_bar.png")).percentage(); }

  struct Scripted : AssetUpdater {
    explicit Scripted(Stage& on) : stage(on) {
      // One updater at a time: a retry that made the new one before dropping the old would count 2
      // here.
      EXPECT_EQ(++stage.updaters, 1);
      ++stage.attempts;
    }
    ~Scripted() override { --stage.updaters; }
    bool isLocalManifestLoaded() const override { return stage.hasManifest; }
    // Without a local manifest the scene must not even begin an update.
    void update() override { EXPECT_TRUE(stage.hasManifest); }
    std::optional<UpdateEvent> poll() override {
      if (stage.events.empty()) return std::nullopt;
      // Copied, because pop_front destroys the element.
      const UpdateEvent event = stage.events.front();
      stage.events.pop_front();
      return event;
    }
    Stage& stage;
  };

  std::deque<UpdateEvent> events;
  bool hasManifest = true;
  int attempts = 0, updaters = 0, starts = 0;
  std::pair<std::string, float> shownAtStart;
  SearchPaths& paths = game().paths;
};

TEST(Launcher, ShowsProgressAndHandsOverWithTheUpdateFirstInTheSearchOrder) {
  Stage stage;
  auto order = stage.paths.folders();
  stage.openScripted();
  EXPECT_EQ(stage.progress(), "");
  EXPECT_EQ(stage.bar(), 0);
  for (const auto& [kind, text] : {std::pair{VersionProgress, "Version file: 66%"},
                                   {ManifestProgress, "Manifest file: 66%"},
                                   {AssetProgress, "66%"}}) {
    // The text drops the fraction, as rounding would give 67%, while the bar keeps 66.75.
    stage.events = {{kind, 66.75}};
    stage.advance(0.1);
    EXPECT_EQ(stage.progress(), text);
    EXPECT_EQ(stage.bar(), 66.75);
  }

  // Two endings in a row must still start the game only once.
  stage.events = {{Finished}, {AlreadyUpToDate}};
  stage.advance(0.1);
  EXPECT_EQ(stage.starts, 1);
  EXPECT_EQ(stage.updaters, 0);
  EXPECT_EQ(stage.shownAtStart, std::pair(std::string(), 100.f));
  order.insert(order.begin(), {stage.folder / "upd/res", stage.folder / "upd/src"});
  EXPECT_EQ(stage.paths.folders(), order);
  // The log counts folders from 1, so the one at index 1 is listed as 2.
  EXPECT_TRUE(stage.log.has("2  " + order[1].string()));
}

TEST(Launcher, OnWindowsUpdatesLieInTheWorkingFolder) {
  Stage stage({.platform = Platform::Windows});
  stage.events = {{AlreadyUpToDate}};
  stage.openScripted();
  stage.advance(0.1);
  EXPECT_EQ(stage.paths.folders().front(), fs::current_path() / "upd/res");
}

TEST(Launcher, WithoutALocalManifestItCountsDownForEver) {
  Stage stage({.language = Language::Chinese});
  stage.hasManifest = false;
  stage.openScripted();
  // Half a second in, so that the readings below fall between two ticks.
  stage.advance(0.5);
  for (int second = 0; second < 15; ++second, stage.advance(1)) {
    // At second 7 this is 5 - 2 = 3 seconds to go, in attempt 1 + 7 / 5 = 2.
    EXPECT_EQ(stage.progress(), fmt::format("更新错误{}秒后重试", 5 - second % 5));
    EXPECT_EQ(stage.attempts, 1 + second / 5);
  }
  EXPECT_EQ(stage.starts, 0);
}

TEST(Launcher, AFurtherErrorStartsTheCountdownOver) {
  Stage stage;
  stage.openScripted();
  stage.events = {{ManifestNotParsed}};
  // The count starts at 5 and has dropped three times after 3.5 seconds, which leaves 2.
  stage.advance(3.5);
  EXPECT_EQ(stage.progress(), "Update Error 2 seconds Retry");

  stage.events = {{AssetFailed, 0, "res/a.png", "too large"}};
  stage.advance(0.02);
  EXPECT_EQ(stage.progress(), "Asset res/a.png, too large");
  stage.advance(0.5);
  stage.events = {{AssetProgress, 50}};
  stage.advance(0.1);
  EXPECT_EQ(stage.progress(), "50%");
  // Now 0.02 + 0.5 + 0.1 + 4.2 = 4.82 seconds after the second error, but 8.32 after the first,
  // whose countdown would have retried long ago.
  stage.advance(4.2);
  EXPECT_EQ(stage.attempts, 1);
  stage.advance(0.4);
  EXPECT_EQ(stage.attempts, 2);
  // 5.22 seconds after the second error the retry has begun. The last count stays on screen, as
  // the new updater has reported nothing yet.
  EXPECT_EQ(stage.progress(), "Update Error 1 seconds Retry");
}

TEST(Launcher, EachLanguageHasItsLogoAndTipsThatFit) {
  for (const auto& [language, logo, count] : {std::tuple{Language::English, "logo_big_en.png", 7},
                                              {Language::Chinese, "logo_big.png", 6}}) {
    Stage stage({.language = language});
    std::set<std::string> tips;
    for (int start = 0; start < 60; ++start, stage.clock.advance(1)) {
      stage.openScripted();
      const Label& tip = stage.label("tip");
      // Text with one line break should take two lines; more means that it was wrapped for want of
      // width.
      EXPECT_EQ(tip.lineCount(), 1 + std::ranges::count(tip.text(), '\n')) << tip.text();
      tips.insert(tip.text());
    }
    // Sixty starts must have brought up every tip, and no more than the expected number.
    EXPECT_THAT(tips, testing::SizeIs(count));
    EXPECT_TRUE(stage.findKey(logo));
  }
}

TEST(Launcher, CountsDownUntilTheServerIsSoundAndThenItsFilesWin) {
  using Fault = UpdateSite::Fault;
  const std::string sheet = "vesk/pic/launcher.plist";
  const Files update{{"res/" + sheet, "new sheet"}, {"src/data/new.json", "new table"}};
  UpdateSite site;
  Stage stage;
  fs::create_directories(stage.folder / "shipped/manifests");
  ASSERT_TRUE(writeFile(stage.folder / "shipped/manifests/project.manifest",
                        manifestOf(1, {}, site.address())));
  stage.paths.prepend(stage.folder / "shipped");
  const auto shipped = stage.paths.read(sheet);

  stage.start();  // nothing is published yet
  // The first round waits out the failure of an empty site. Each entry then sets up the next
  // attempt: wrong contents, a path out of the folder, a cut file, and last a site left whole.
  const std::function<void()> nextFault[] = {
      [&] { site.serve("src/data/new.json", "bad table"); },
      [&] {
        site.publish(2, {{"res/../../out.png", "x"}});
      },
      [&] { site.spoil("src/data/new.json", Fault::Cut); },
      [] {},
  };
  for (const auto& spoil : nextFault) {
    // Caught at 5 because waitFor hardly moves the game clock.
    ASSERT_TRUE(stage.waitFor([&] { return stage.progress() == "Update Error 5 seconds Retry"; }));
    EXPECT_EQ(stage.paths.read(sheet), shipped);
    EXPECT_FALSE(fs::exists(stage.folder / "upd"));
    // Published anew each round, before the fault, which spoils what has just been put up.
    site.publish(2, update);
    spoil();
    // Just past the five seconds, so the next attempt begins and meets the fault.
    stage.advance(5.1);
  }
  ASSERT_TRUE(stage.waitFor([&] { return !stage.findKey("launcher"); }));
  EXPECT_EQ(stage.paths.read(sheet), "new sheet");
  EXPECT_EQ(stage.paths.read("data/new.json"), "new table");
}

}  // namespace
}  // namespace vesk::test
