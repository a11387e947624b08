/*
 * Stages the launcher at a standstill by giving StartUpdate a factory for a fake updater, which
 * delivers one chosen event and then nothing more. The launcher then has half a second to show
 * that event before the picture is taken.
 */
#include "gallery.h"
#include "launcherScene/launcher_scene.h"

namespace vesk::gallery {
namespace {

// Reports one event and then stays at work.
class StalledUpdater final : public AssetUpdater {
 public:
  explicit StalledUpdater(UpdateEvent event) : event_(std::move(event)) {}
  bool isLocalManifestLoaded() const override { return true; }
  void update() override {}
  // The exchange empties event_ as it returns it, so the second poll and later ones get nullopt.
  std::optional<UpdateEvent> poll() override { return std::exchange(event_, {}); }

 private:
  std::optional<UpdateEvent> event_;
};

void launch(Stage& stage, const UpdateEvent& event) {
  Game& game = stage.game();
  StartUpdate({game.engine,
               game.sys,
               game.paths,
               stage.clock,
               game.log,
               stage.folder.path(),
               {},
               [event](const auto&...) { return std::make_unique<StalledUpdater>(event); }});
  stage.advance(0.5);
}

const Shots kLauncher{
    {"launcher.updating",
     [](Stage& stage) {
       launch(stage, {.kind = UpdateEvent::Kind::AssetProgress, .percent = 62});
     }},
    {"launcher.retry",
     [](Stage& stage) { launch(stage, {.kind = UpdateEvent::Kind::ManifestNotDownloaded}); }},
};

}  // namespace
}  // namespace vesk::gallery
