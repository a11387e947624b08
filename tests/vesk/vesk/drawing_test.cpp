#include <SDL.h>
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/sdl/window.h"
#include "support/driver.h"
#include "support/prepared_saves.h"
#include "x_window.h"

namespace vesk::test {
namespace {

// Two games on alike late saves, played alike. One draws every frame whole; the other draws, as
// the window's loop does, only when something has asked for a frame, and then only what differs
// from the frame before. Both must show the same picture at every frame.
class TwoWays {
 public:
  explicit TwoWays(std::pair<float, bool> scaleAndCopies, bool onScreen = false) {
    for (auto& game : games_) {
      game = std::make_unique<Driver>(DriverOptions{.renders = true,
                                                    .copiesFrames = scaleAndCopies.second,
                                                    .onScreen = onScreen,
                                                    .pixelScale = scaleAndCopies.first});
      game->logIn([](PlayerData& save) { prepareSave(save, Progress::Late); });
    }
    whole().engine().setDrawsWhole(true);
  }

  Driver& whole() { return *games_[0]; }
  Driver& saving() { return *games_[1]; }
  void both(const std::function<void(Driver&)>& doing) {
    for (const auto& game : games_) doing(*game);
  }

  void watch(std::string_view what, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      both([](Driver& game) { game.frame(); });
      whole().engine().draw();
      if (saving().engine().needsDrawing()) saving().engine().draw();
      if (!isSame(whole().engine().display().readPixels(), seen_(saving()))) {
        return ADD_FAILURE() << what << ", frame " << frame << ": " << difference_;
      }
    }
  }

  // As a player drags the window's corner; the window tells the loop, which draws again.
  void resize(Size points) {
    both([&](Driver& game) {
      SDL_SetWindowSize(dynamic_cast<sdl::Window&>(game.engine().display()).handle(),
                        static_cast<int>(points.width), static_cast<int>(points.height));
      game.engine().requestDrawing();
      ASSERT_EQ(game.engine().display().pixelSize(), points);
    });
  }

 private:
  bool isSame(const Image& expected, const Image& seen) {
    if (expected.width != seen.width || expected.height != seen.height) {
      difference_ = fmt::format("{}×{} pixels instead of {}×{}", seen.width, seen.height,
                                expected.width, expected.height);
      return false;
    }
    // Compared byte by byte first: the tests are built without optimisation.
    if (std::memcmp(expected.pixels.data(), seen.pixels.data(),
                    seen.pixels.size() * sizeof(Color)) == 0) {
      return true;
    }
    std::optional<Rect> box;
    int count = 0;
    for (int y = 0; y < seen.height; ++y) {
      for (int x = 0; x < seen.width; ++x) {
        if (expected.at(x, y) == seen.at(x, y)) continue;
        ++count;
        const Rect pixel{{x, y}, {1, 1}};
        box = box ? box->united(pixel) : pixel;
      }
    }
    difference_ = fmt::format("{} pixels differ, from ({}, {}) to ({}, {})", count, box->minX(),
                              box->minY(), box->maxX(), box->maxY());
    return false;
  }

  std::array<std::unique_ptr<Driver>, 2> games_;
  std::string difference_;

 public:
  // What a player sees of the game that saves its drawing.
  std::function<Image(Driver&)> seen_ = [](Driver& game) {
    return game.engine().display().readPixels();
  };
};

// An X server of the test's own, with room for two windows side by side.
class XServer {
 public:
  XServer() {
    int number[2];
    if (pipe(number) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(number[1], 3);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1400x1000x24", "-nolisten", "tcp",
             nullptr);
      _exit(127);
    }
    close(number[1]);
    char text[16] = {};
    const ssize_t size = read(number[0], text, sizeof text - 1);
    close(number[0]);
    if (size <= 0) throw std::runtime_error("Xvfb did not start");
    name = ":" + std::to_string(std::stoi(text));
  }
  ~XServer() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  std::string name;

 private:
  pid_t pid_ = 0;
};

// At an output scale, drawn straight into the window or into a picture that is copied to it.
class Drawing : public testing::TestWithParam<std::pair<float, bool>> {};

TEST_P(Drawing, TheHubItsSettingsAndABattleLookAsIfDrawnWhole) {
  TwoWays game(GetParam());
  game.watch("the hub", 4);
  game.both([](Driver& player) { player.tapKey("settings"); });
  game.watch("the settings page over the hub", 2);
  game.both([](Driver& player) {
    player.tapText("leave");
    player.tapKey("cityleftBtn");
    player.advance(1);
    player.tapKey("castleArena");
    ASSERT_TRUE(player.awaitNetwork([&] { return !player.findKey("loading"); }));
    ASSERT_TRUE(player.advanceUntil([&] { return !player.findKey("popup"); }));
    player.tapKey("challenge100");
    ASSERT_TRUE(player.awaitNetwork([&] { return !player.findKey("loading"); }));
    ASSERT_TRUE(player.advanceUntil([&] { return player.findKey("battle"); }));
  });
  game.watch("a battle", 4);
}

TEST_P(Drawing, MapFiveLooksAsIfDrawnWholeAlsoAfterAResize) {
  TwoWays game(GetParam());
  game.both([](Driver& player) {
    player.tapKey("cityleftBtn");
    player.advance(1);
    player.tapKey("castleBattling");
    ASSERT_TRUE(player.advanceUntil(
        [&] { return player.findKey("chapter") || player.findKey("map"); }, 10));
    if (Node* chapter = player.findKey("chapter")) player.tap(*chapter);
    player.waitForKey("map");
  });
  ASSERT_EQ(game.saving().game().playerData.player.mapid, kLastMap);
  game.watch("map 5", 3);
  game.resize({500, 700});
  game.watch("map 5 in a smaller window", 2);
}

// There the window's buffer is never swapped: each frame copies only its changed areas to it.
TEST(DrawingOnX, TheWindowShowsTheHubAndItsSettingsAsIfDrawnWhole) {
  const XServer server;
  setenv("DISPLAY", server.name.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  TwoWays game({1.f, false}, true);
  int left = 0;
  game.both([&](Driver& player) {
    auto& window = dynamic_cast<sdl::Window&>(player.engine().display());
    SDL_SetWindowPosition(window.handle(), left, 0);
    left += 700;
  });
  // What is drawn before the server has put the windows on the screen is lost, as after any
  // exposure: the loop would then draw again whole.
  for (int wait = 0; wait < 10; ++wait) {
    SDL_PumpEvents();
    SDL_Delay(20);
  }
  game.both([](Driver& player) { player.engine().redrawWhole(); });
  game.seen_ = [](Driver& player) {
    return shownOnX(dynamic_cast<sdl::Window&>(player.engine().display()).handle());
  };
  game.watch("the hub", 2);
  game.both([](Driver& player) { player.tapKey("settings"); });
  game.watch("the settings page over the hub", 1);
  game.both([](Driver& player) { player.tapText("leave"); });
  game.watch("the hub again", 1);
  game.resize({500, 750});
  game.watch("the hub in a smaller window", 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, Drawing,
                         testing::Values(std::pair(1.f, false), std::pair(2.f, false),
                                         std::pair(1.f, true)));

}  // namespace
}  // namespace vesk::test
