/*
 * Shows the loading screen while an updater brings the game's files up to date, then hands over to
 * the game. Entering the scene builds the picture, starts a poll on every frame and makes the
 * first attempt. Events from the updater move the bar, start a countdown to another attempt, or
 * finish the update. Finishing puts the update folder first in the search order before the game
 * starts.
 */
#include "launcherScene/launcher_scene.h"

#include <array>
#include <stdexcept>

#include "base/clock.h"
#include "base/log.h"
#include "base/search_paths.h"
#include "base/text.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "sys/sys.h"

namespace vesk {
namespace {

// The launcher runs before the text tables may be read, so its words stand here.
constexpr std::array kEnglishTips{
    "Upgrade the radar to see more of the terrain\nas your squad crosses a dark map.",
    "Take the transfer device on a sortie, and your\nsquad can return to base from anywhere.",
    "If the whole squad falls, the resources\nand items in its sortie bag are lost.",
    "A supply station that you have occupied\ngives your troops some recovery.",
    "A warning sign over a building means\nrisk and opportunity alike.",
    "Have your troops taken losses?\nRefill them at an occupied supply station.",
    "Share the game on your first day to get 10 diamonds.",
};
constexpr std::array kChineseTips{
    "升级雷达，在黑暗的地图上行军时能看清更多地形。",
    "出征时带上传送器，部队在任何地方都能迅速返回基地。",
    "部队全军覆没时，背包里的资源和物品都会丢失。",
    "已占领的补给站能让部队得到一定的恢复。",
    "带有警告标志的建筑里，风险与机遇并存。",
    "部队出现伤亡后，可以到已占领的补给站补充兵员。",
};

constexpr float kFontSize = 20;
constexpr int kRetrySeconds = 5;
constexpr double kAnswerSoon = 1;  // seconds in which the updater is polled more than once a frame
constexpr int kCountdownTag = 1;

// Holds at most one updater, and none before entering or after leaving the scene. The bar and the
// progress label belong to the node tree; the pointers to them are set by createUI, which has to
// run before any event is handled.
class Launcher final : public Layer {
 public:
  explicit Launcher(LauncherSetup setup) : Layer(setup.sys.size), setup_(std::move(setup)) {
    setKey("launcher");
    // Has to come before createUI, which looks its pictures up by name and throws if one is
    // missing.
    setup_.engine.frames().add({kLauncherSheet});
    onEnter([this] {
      createUI();
      runAction(act::everyFrame([this](double) { takeEvents(); }));
      amupd();
    });
    // An update doesn't go on once the scene is left, and takeEvents finds no updater to poll.
    onExit([this] { updater_.reset(); });
  }

 private:
  void createUI() {
    const Sys& sys = setup_.sys;
    const Vec2 barPosition{sys.cx, sys.cy - 270};

    auto& background = addPicture<Sprite>("loadingbg.png", sys.center);
    // Covers the screen without distortion and never shrinks: a picture of 800 by 640 on a screen
    // of 1000 by 640 is scaled by 1.25 and runs over at the top and bottom.
    background.setScale(
        std::max({1.f, sys.width / background.width(), sys.height / background.height()}));
    addPicture<Sprite>(sys.isChinese ? "logo_big.png" : "logo_big_en.png", {sys.cx, sys.cy + 250});
    addPicture<Sprite>("launcher_bar_bg.png", barPosition);
    bar_ = &addPicture<ProgressTimer>("launcher_bar.png", barPosition);
    progress_ = &addText("progress", barPosition + Vec2{0, 26}, ap::centerBottom, colors::title);

    Random random(static_cast<std::uint64_t>(setup_.clock.now()));
    addText("tip", barPosition - Vec2{0, 30}, ap::centerTop, colors::titlemini)
        .setText(sys.isChinese ? random.pick(kChineseTips) : random.pick(kEnglishTips));
  }

  template <class Picture>
  Picture& addPicture(const std::string& name, Vec2 position) {
    const SpriteFrame* frame = setup_.engine.frames().find(name);
    if (!frame) throw std::runtime_error("the launcher's sheet has no frame " + name);
    auto& picture = add<Picture>(*frame);
    picture.setKey(name);
    picture.setAnchor(ap::center);
    picture.setPosition(position);
    return picture;
  }

  Label& addText(std::string key, Vec2 position, Vec2 anchor, Color color) {
    auto& label = add<Label>(setup_.engine.font(), "", kFontSize);
    label.setKey(std::move(key));
    label.setAnchor(anchor);
    label.setPosition(position);
    label.setAlign(Label::Align::Center);
    // Leaves 20 units free on either side of a centred text.
    label.setWrapWidth(width() - 40);
    label.setLineHeight(28);
    label.setColor(color);
    label.setOutline({2, 8, 20, 220});
    return label;
  }

  std::filesystem::path updateFolder() const {
    // On Windows the folder is relative to the working directory, elsewhere to the data folder.
    // Both amupd and finish ask here, so the search order points to where the updater worked.
    const bool isWindows = setup_.sys.targetPlatform == Platform::Windows;
    return std::filesystem::absolute(isWindows ? "upd" : setup_.dataFolder / "upd");
  }

  // One attempt.
  void amupd() {
    updater_.reset();  // first, so that two never work in the folder at once
    // Starts the short period in which takeEvents hurries the engine.
    askedAt_ = setup_.engine.scheduler().now();
    updater_ = setup_.makeUpdater(setup_.paths.find("manifests/project.manifest").value_or(""),
                                  updateFolder());
    if (updater_->isLocalManifestLoaded()) {
      updater_->update();
    } else {
      progress_->setText("");
      amupderror("no local manifest");
    }
  }

  void takeEvents() {
    // Takes all waiting events in one frame. The updater is checked again each time round, because
    // handling an event can finish the update and leave the scene.
    while (updater_) {
      const auto event = updater_->poll();
      if (!event) {
        // Most often the answer is that nothing is new, and it comes at once.
        if (setup_.engine.scheduler().now() < askedAt_ + kAnswerSoon) setup_.engine.hurry();
        return;
      }
      handle(*event);
    }
  }

  void handle(const UpdateEvent& event) {
    using enum UpdateEvent::Kind;
    // Progress leaves the attempt running, each kind of failure starts the countdown, and both
    // kinds of success lead to finish, so a game with nothing to download starts the same way as
    // an updated one.
    switch (event.kind) {
      case VersionProgress:
        return showProgress("Version file: %d%%", event.percent);
      case ManifestProgress:
        return showProgress("Manifest file: %d%%", event.percent);
      case AssetProgress:
        return showProgress("%d%%", event.percent);
      case NoLocalManifest:
        return amupderror("no local manifest");
      case ManifestNotDownloaded:
      case ManifestNotParsed:
        return amupderror("remote manifest, " + event.message);
      case AssetFailed:
        progress_->setText("Asset " + event.assetId + ", " + event.message);
        return amupderror(progress_->text());
      case AlreadyUpToDate:
      case Finished:
        return finish();
    }
  }

  void showProgress(std::string_view text, float percent) {
    bar_->setPercentage(percent);
    // The cast drops the fraction, so 99.9 still reads as 99 and 100 appears only when it is
    // reached.
    progress_->setText(fillIn(text, static_cast<int>(percent)));
  }

  // Counts down to the next attempt.
  void amupderror(const std::string& reason) {
    // Logged before the countdown starts, as the reason for a failed asset is taken from the label
    // that the countdown overwrites.
    setup_.log.print("update failed: {}", reason);
    const char* text =
        setup_.sys.isChinese ? "更新错误%d秒后重试" : "Update Error %d seconds Retry";
    std::vector<Action> steps;
    // Shows 5, 4, 3, 2 and 1 for a second each, so the next attempt begins after five seconds. The
    // steps can keep `text` as a bare pointer because it points to a literal.
    for (int left = kRetrySeconds; left > 0; --left) {
      steps.push_back(act::call([this, text, left] { progress_->setText(fillIn(text, left)); }));
      steps.push_back(act::delay(1));
    }
    steps.push_back(act::call([this] { amupd(); }));
    // A further failure restarts the countdown; with two running, each would start an attempt of
    // its own.
    stopAction(kCountdownTag);
    runAction(act::sequence(std::move(steps)), kCountdownTag);
  }

  void finish() {
    // Ends the polling on every frame as well as any countdown, so no new attempt can begin once
    // the game takes over.
    stopAllActions();
    // The later call goes in front, so `res` is searched first, then `src`, then the folders that
    // were there before.
    setup_.paths.prepend(updateFolder() / "src");
    setup_.paths.prepend(updateFolder() / "res");
    int number = 0;
    for (const auto& folder : setup_.paths.folders()) {
      setup_.log.print("{}  {}", ++number, folder.string());
    }
    // The font has been open since the start, so the search order alone would never bring a new
    // one.
    if (const auto font = updateFolder() / "res/txzhjW1.ttf"; std::filesystem::exists(font)) {
      if (!setup_.engine.font().open(font)) setup_.log.error("can't open {}", font.string());
    }
    progress_->setText("");
    bar_->setPercentage(100);
    // Comes last, so that the game starts with the new search order and font in place.
    setup_.startGame();
  }

  LauncherSetup setup_;
  std::unique_ptr<AssetUpdater> updater_;
  double askedAt_ = 0;
  ProgressTimer* bar_ = nullptr;
  Label* progress_ = nullptr;
};

}  // namespace

void StartUpdate(LauncherSetup setup) {
  // The engine is reached through `setup`, so this has to happen before `setup` is moved into the
  // launcher. The launcher keeps the references in it, and what they refer to must outlive the
  // scene.
  Node& scene = setup.engine.replaceScene();
  scene.add<Launcher>(std::move(setup));
}

}  // namespace vesk
