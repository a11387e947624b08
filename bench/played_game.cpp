// The game as the program runs it, on a prepared data folder, measuring itself as it is played:
//   vesk-bench-game DATA_FOLDER tour|rest|minimised
#include <ctime>

#include "base/files.h"
#include "engine/sdl/window.h"
#include "platform/protected_storage.h"
#include "probe.h"
#include "support/hands.h"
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
  void start(bool isMeasured) {
    game_.start();
    const double limit = milliseconds() + 20'000;
    runUntil([&] { return findKey("hub") || milliseconds() > limit; });
    byKey("hub");
    draw();
    if (isMeasured) report("start", milliseconds());
  }

  // Each screen as a player reaches it, from the hub that the login leaves.
  void tour() {
    advance(0.2);
    // The cursor roams only in the first 5 to 7 s: a round in which a visitor's page hid the hub
    // counts for none.
    const double roaming = percentOfCore();
    if (!findKey("randomEvent")) report("hub", roaming);
    go("settings");
    report("settings", percentOfCore());
    sendVisitorsAway();
    tapText(game_.tables.words.Exit);

    go("cityleftBtn");
    advance(1);
    go("castleTalenttrees");
    if (!advanceUntil([&] { return !findKey("building"); }, 5)) {
      throw std::runtime_error("the talent tree is not built yet");
    }
    advance(2);
    report("talents", wholeFrames());
    go("back");
    advance(1);

    fightInTheArena();
    go("back");
    advance(1);

    go("castleBattling");
    if (!advanceUntil([&] { return findKey("chapter") || findKey("map"); }, 10)) {
      throw std::runtime_error("the sortie shows no map");
    }
    if (Node* chapter = findKey("chapter")) tap(*chapter);
    waitForKey("map");
    advance(1);
    wheel(game_.sys.center, -20);
    advance(1);
    report("map", wholeFrames());
    report("mapAtRest", percentOfCore());
    report("memory", peakMebibytes());
  }

  // Against the strongest rival that the arena offers, and back to its ranking.
  void fightInTheArena() {
    go("castleArena");
    await([&] { return findKey("ownRow") && !findKey("loading") && !findKey("popup"); },
          "the arena did not open");
    const std::vector<Node*> challenges = findAll([](Node& node) {
      const std::string_view key = node.key();
      return key.size() > 9 && key.starts_with("challenge") &&
             std::isdigit(static_cast<unsigned char>(key[9]));
    });
    if (challenges.empty()) throw std::runtime_error("the arena offers no rival");
    tap(*std::ranges::min(challenges, {},
                          [](Node* node) { return std::stoi(node->key().substr(9)); }));
    await([&] { return findKey("battle"); }, "the challenge started no battle");
    if (!findKey("card6") || !findKey("rival6")) throw std::runtime_error("the sides are not six");
    advance(2);
    const double pace = frameSeconds;
    frameSeconds = 2 * pace;  // so that the frames span several rounds of blows
    report("battle", wholeFrames());
    frameSeconds = pace;
    report("battleCpu", percentOfCore());
    if (findKey("banner")) throw std::runtime_error("the battle was over too soon");

    frameSeconds = 1;
    const bool isOver = advanceUntil([&] { return !findKey("battle"); }, 400) &&
                        advanceUntil([&] { return !findKey("loading") && !findKey("popup"); });
    frameSeconds = pace;
    if (!isOver) throw std::runtime_error("the battle did not end");
  }

  // Once the scanner's cursor has made its hops and faded out, 5 to 7 s after the hub appears, it
  // rests for 10 s or more; the red dots go on fading in and out. A visitor who calls meanwhile
  // covers the hub, so that round is taken again. In a process of its own, so that the tour meets
  // no more visitors, and reads no more of their pictures, than before.
  void atRest() { report("hubAtRest", hubAtRest()); }

  double hubAtRest() {
    Node& cursor = *findFrames("guangbiao.png", &byKey("scanner")).at(0);
    const auto rests = [&] { return cursor.opacity() == 0 && cursor.actionCount() == 1; };
    for (int round = 0; round < 3; ++round) {
      const double limit = milliseconds() + 70'000;
      runUntil([&] { return rests() || milliseconds() > limit; });
      if (!rests()) throw std::runtime_error("the hub's cursor does not rest");
      sendVisitorsAway();
      if (findAll([](Node& node) { return node.key() == "redDot" && node.isShown(); }).empty()) {
        throw std::runtime_error("the hub shows no red dot");
      }
      const double percent = percentOfCore();
      if (rests() && !findKey("randomEvent")) return percent;
    }
    throw std::runtime_error("a visitor called at each rest of the hub's cursor");
  }

  void minimised() {
    SDL_HideWindow(dynamic_cast<sdl::Window&>(*window_).handle());
    report("minimised", percentOfCore());
  }

 private:
  struct Done {};

  // As the window's loop does.
  void step(double seconds) override {
    game_.tick(seconds);
    if (engine().needsDrawing()) draw();
  }

  // A random visitor may call at the base at any time; the player sends them away.
  void go(std::string_view key) {
    sendVisitorsAway();
    tapKey(key);
  }
  void sendVisitorsAway() {
    while (Node* visitor = findKey("randomEvent")) {
      Node* refusal = findKey("cancel", visitor);
      tap(refusal ? *refusal : byKey("confirm", visitor));
      advance(0.5);
    }
  }

  // The server answers in its own time: frames go on for up to 20 real seconds.
  void await(const std::function<bool()>& isDone, const char* failure) {
    const double limit = milliseconds() + 20'000;
    while (!isDone()) {
      if (milliseconds() > limit) {
        std::string shown;
        for (const std::string& text : texts()) shown += " [" + text + "]";
        throw std::runtime_error(std::string(failure) + "; the screen shows" + shown);
      }
      frame();
    }
  }

  // Each of them drawn whole, as if all had changed.
  double wholeFrames() {
    engine().setDrawsWhole(true);
    const double slowest = slowFrame([&] {
      game_.tick(frameSeconds);
      draw();
    });
    engine().setDrawsWhole(false);
    return slowest;
  }

  void draw() {
    engine().draw();
    awaitPixels();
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
    const std::string_view plan = argv[2];
    // The bare window starts once a round, and so is the game's start counted.
    player.start(plan != "rest");
    if (plan == "minimised") {
      player.minimised();
    } else if (plan == "rest") {
      player.atRest();
    } else {
      player.tour();
    }
  } catch (const std::exception& error) {
    vesk::Log().error("vesk-bench-game: {}", error.what());
    return 1;
  }
}
