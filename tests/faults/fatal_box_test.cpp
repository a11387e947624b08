// clang-format off
#include <gtest/gtest.h>
// After the test's header, some of whose names X's header would take.
#include <X11/Xlib.h>
#undef None
// clang-format on
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <chrono>
#include <list>
#include <thread>

#include "base/files.h"
#include "faults/child.h"
#include "platform/folder_lock.h"
#include "support/temp_folder.h"

namespace vesk::test {
namespace {

using namespace std::chrono_literals;

// The smallest screen that the box must fit.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Grey levels, a row after another.
struct Picture {
  int width = 0, height = 0;
  std::vector<float> levels;
  float at(int x, int y) const { return levels[static_cast<std::size_t>(y) * width + x]; }
};

// What the X server shows, through X's library as SDL loads it, so that the tests need none of
// their own.
class Screen {
 public:
  explicit Screen(const std::string& name)
      : x11_(dlopen("libX11.so.6", RTLD_LAZY | RTLD_NODELETE)) {
    if (!x11_) throw std::runtime_error("no X library");
    display_ = call<::Display* (*)(const char*)>("XOpenDisplay")(name.c_str());
    if (!display_) throw std::runtime_error("can't reach " + name);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen() { call<int (*)(::Display*)>("XCloseDisplay")(display_); }

  Picture take() const {
    using GetImage =
        XImage* (*)(::Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    const Window root = call<Window (*)(::Display*)>("XDefaultRootWindow")(display_);
    XImage* const shown =
        call<GetImage>("XGetImage")(display_, root, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (!shown) throw std::runtime_error("X gave no picture of the screen");
    Picture picture{kWidth, kHeight, {}};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const auto* pixel = reinterpret_cast<const std::uint8_t*>(shown->data) +
                            static_cast<std::ptrdiff_t>(y) * shown->bytes_per_line + 4 * x;
        picture.levels.push_back(0.3f * pixel[2] + 0.59f * pixel[1] + 0.11f * pixel[0]);
      }
    }
    call<int (*)(XImage*)>("XDestroyImage")(shown);
    return picture;
  }

 private:
  template <class Function>
  Function call(const char* name) const {
    return reinterpret_cast<Function>(dlsym(x11_, name));
  }

  void* x11_;
  ::Display* display_ = nullptr;
};

// `text` as the game's font draws it at each size that a box may use: how much of each pixel the
// glyphs cover.
std::vector<Picture> inkOf(const std::string& text) {
  std::vector<Picture> inks;
  if (TTF_Init() != 0) throw std::runtime_error("no SDL_ttf");
  const std::string font = (shippedAssetsFolder() / "res/txzhjW1.ttf").string();
  for (int size = 12; size <= 32; ++size) {
    TTF_Font* const face = TTF_OpenFont(font.c_str(), size);
    if (!face) throw std::runtime_error("can't open " + font);
    SDL_Surface* const blended = TTF_RenderUTF8_Blended(face, text.c_str(), {255, 255, 255, 255});
    SDL_Surface* const drawn = SDL_ConvertSurfaceFormat(blended, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(blended);
    Picture ink{drawn->w, drawn->h, {}};
    for (int y = 0; y < drawn->h; ++y) {
      for (int x = 0; x < drawn->w; ++x) {
        ink.levels.push_back(
            static_cast<const Uint8*>(drawn->pixels)[y * drawn->pitch + 4 * x + 3] / 255.f);
      }
    }
    inks.push_back(std::move(ink));
    SDL_FreeSurface(drawn);
    TTF_CloseFont(face);
  }
  TTF_Quit();
  return inks;
}

// The middle of the place where the screen shows `ink` in some two colours, if it does.
std::optional<std::array<int, 2>> find(const Picture& screen, const std::vector<Picture>& inks) {
  for (const Picture& ink : inks) {
    // Its background and its colour where the first blank and the first full pixel fall.
    std::size_t blank = 0, full = 0;
    while (blank < ink.levels.size() && ink.levels[blank] > 0) ++blank;
    while (full < ink.levels.size() && ink.levels[full] < 1) ++full;
    if (blank == ink.levels.size() || full == ink.levels.size()) continue;
    const auto place = [&ink](std::size_t index) {
      return std::array{static_cast<int>(index) % ink.width, static_cast<int>(index) / ink.width};
    };
    const auto [blankX, blankY] = place(blank);
    const auto [fullX, fullY] = place(full);
    for (int top = 0; top + ink.height <= screen.height; ++top) {
      for (int left = 0; left + ink.width <= screen.width; ++left) {
        const float ground = screen.at(left + blankX, top + blankY);
        const float contrast = screen.at(left + fullX, top + fullY) - ground;
        if (std::abs(contrast) < 80) continue;
        bool isSame = true;
        for (int y = 0; y < ink.height && isSame; ++y) {
          for (int x = 0; x < ink.width && isSame; ++x) {
            isSame = std::abs(screen.at(left + x, top + y) - ground - ink.at(x, y) * contrast) < 16;
          }
        }
        if (isSame) return std::array{left + ink.width / 2, top + ink.height / 2};
      }
    }
  }
  return std::nullopt;
}

struct Case {
  std::string language;
  std::string message;  // the start of the message's first line
  std::string button;
  std::vector<std::string> closing;  // what xdotool does to close the box, with "BUTTON" for it
};

class FatalBox : public testing::TestWithParam<Case> {};

// A second copy of the game, on a data folder that is in use, says so in the game's own font and
// ends once the player closes its box.
TEST_P(FatalBox, ShowsWhyTheGameCantStartInTheGamesFontUntilClosed) {
  const Case& given = GetParam();
  const TempFolder folder;
  const FolderLock held(folder / "data");
  const std::vector<Picture> message = inkOf(given.message);
  const std::vector<Picture> button = inkOf(given.button);
  // On a shared machine a server may listen at a number whose lock file is gone; Xvfb, which
  // takes the first number without one, then passes it by only while it runs.
  std::list<XServer> servers;
  std::optional<Screen> screen;
  while (!screen && servers.size() < 5) {
    try {
      screen.emplace(servers.emplace_back(folder / "display.log", kWidth, kHeight).name);
    } catch (const std::runtime_error&) {
    }
  }
  ASSERT_TRUE(screen) << "no X server of the test's own could be reached";
  const XServer& server = servers.back();

  const fs::path output = folder / "game.log";
  Child game({shippedAssetsFolder().parent_path() / "bin/vesk", "--data-dir", folder / "data",
              "--lang", given.language},
             {"DISPLAY=" + server.name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, output);
  std::optional<std::array<int, 2>> pressed;
  for (auto start = std::chrono::steady_clock::now();
       !pressed && std::chrono::steady_clock::now() - start < 60s;) {
    std::this_thread::sleep_for(100ms);
    const Picture shown = screen->take();
    if (find(shown, message)) pressed = find(shown, button);
  }
  ASSERT_TRUE(pressed) << "the screen never showed the message and its button";
  EXPECT_TRUE(game.isRunning()) << "the box did not wait to be closed";

  std::vector<std::string> words{"xdotool", "mousemove", std::to_string((*pressed)[0]),
                                 std::to_string((*pressed)[1])};
  for (const std::string& word : given.closing) words.push_back(word);
  Child hands(words, {"DISPLAY=" + server.name}, folder / "hands.log");
  for (auto start = std::chrono::steady_clock::now();
       game.isRunning() && std::chrono::steady_clock::now() - start < 20s;) {
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_FALSE(game.isRunning()) << "the box did not close";
  const int status = game.kill();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "ended with " << status;
}

INSTANTIATE_TEST_SUITE_P(
    Editions, FatalBox,
    testing::Values(Case{"en", "Vesk is already running", "Confirm", {"click", "1"}},
                    Case{"zh", "Vesk 已在使用数据", "确定", {"key", "Escape"}},
                    Case{"zh", "Vesk 已在使用数据", "确定", {"key", "Return"}}),
    [](const auto& info) { return info.param.language + std::to_string(info.index); });

}  // namespace
}  // namespace vesk::test
