// The game as the program runs it, on a prepared data folder, measuring itself as it is played:
//   vesk-bench-game DATA_FOLDER tour|idle
#include <ctime>

#include "base/files.h"
#include "engine/sdl/window.h"
#include "platform/protected_storage.h"
#include "probe.h"
#include "support/hands.h"
#include "vesk/battle/sides_model.h"
#include "vesk/city/settings_view.h"
#include "vesk/vesk/game.h"

namespace vesk::bench {
namespace {

class Player final : public test::Hands {
 public:
  explicit Player(const std::filesystem::path& dataFolder)
      : game_({.backend = {*window_, *typeface_, *speaker_},
               .clock = clock_,
               .log = log_,
               .assetsFolder = shippedAssetsFolder(),
               .dataFolder = dataFolder,
               .secrets = std::make_shared<MemoryProtectedStorage>()}) {}

  Engine& engine() override { return game_.engine; }

  // Through the launcher and the login, in the real loop.
  void start() {
    game_.start();
    const double limit = milliseconds() + 20'000;
    runUntil([&] { return findKey("hub") || milliseconds() > limit; });
    byKey("hub");
    draw();
    report("start", milliseconds());
  }

  void tour() {
    advance(0.2);
    showTalents();
    report("talents", slowFrame([&] { frame(); }));
    tapKey("back");

    game_.ui.bg.removeAllChildren();
    game_.navigator.openMap(kLastMap);
    skip(1);
    wheel(game_.sys.center, -20);
    report("map", slowFrame([&] { frame(); }));

    const ArenaTeam team{.heros = game_.playerData.player.hero.member};
    if (team.heros.size() != 6) throw std::runtime_error("the squad is not full");
    game_.navigator.EnterPvpBattle(game_.ui.bg, team, team);
    skip(2);
    frameSeconds *= 2;  // so that the frames span several rounds of blows
    report("battle", slowFrame([&] { frame(); }));
    if (findKey("banner")) throw std::runtime_error("the battle was over too soon");
    report("memory", peakMebibytes());
  }

  void idle() {
    game_.ui.bg.removeAllChildren();
    settingUI(game_.context, *game_.city);
    skip(2);
    report("still", percentOfCore());

    game_.ui.bg.removeAllChildren();
    game_.navigator.openCity();
    SDL_HideWindow(dynamic_cast<sdl::Window&>(*window_).handle());
    report("minimised", percentOfCore());
  }

 private:
  struct Done {};

  // Every frame is drawn, changed or not.
  void step(double seconds) override {
    game_.tick(seconds);
    draw();
  }

  void draw() {
    engine().draw();
    awaitPixels();
  }

  void skip(double seconds) {
    for (; seconds > 0; seconds -= frameSeconds) game_.tick(frameSeconds);
    draw();
  }

  void showTalents() {
    game_.navigator.openTalenttrees([] {});
    skip(2);
    if (findKey("building")) throw std::runtime_error("the talent tree is not built yet");
  }

  void runUntil(const std::function<bool()>& isDone) {
    try {
      sdl::runMainLoop(engine(), [&](double seconds) {
        game_.tick(seconds);
        if (isDone()) throw Done();
      });
    } catch (Done) {
      // The loop has no other way out that leaves the engine running.
    }
  }

  // Of all threads, with the music playing.
  double percentOfCore() {
    const double settled = milliseconds() + 300;
    std::optional<std::clock_t> before;
    runUntil([&] {
      if (!before && milliseconds() > settled) before = std::clock();
      return milliseconds() > settled + 2000;
    });
    const double used = 1000.0 * static_cast<double>(std::clock() - *before) / CLOCKS_PER_SEC;
    return 100 * used / (milliseconds() - settled);
  }

  const std::unique_ptr<Display> window_ = sdl::openWindow({.size = Size{kWidth, kHeight}});
  const std::unique_ptr<Typeface> typeface_ = sdl::makeTypeface();
  const std::unique_ptr<Speaker> speaker_ = sdl::openSpeaker();
  const SystemClock clock_;
  const Log log_{[](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) Log().write(level, line);
  }};
  Game game_;
};

}  // namespace
}  // namespace vesk::bench

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  try {
    vesk::bench::Player player(argv[1]);
    player.start();
    std::string_view(argv[2]) == "idle" ? player.idle() : player.tour();
  } catch (const std::exception& error) {
    vesk::Log().error("vesk-bench-game: {}", error.what());
    return 1;
  }
}
