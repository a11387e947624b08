/*
 * Gives a test its own engine, log and folder over a test backend. Tests put nodes under `scene`,
 * act on them through the inherited hands and read the outcome from the backend or the log.
 */
#pragma once

#include "base/files.h"
#include "base/search_paths.h"
#include "engine/sprite.h"
#include "support/hands.h"
#include "support/temp_folder.h"
#include "support/test_log.h"

namespace vesk::test {

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};

// An engine of 200 by 200 units with no game in it; files are looked for in `folder`.
class BareEngine : public Hands {
 public:
  explicit BareEngine(bool renders = false, Size pixels = {200, 200}) : backend(pixels, renders) {
    engine_.font().open(shippedAssetsFolder() / "res/txzhjW1.ttf");
  }

  Engine& engine() override { return engine_; }

  SpriteFrame paint(int side, const std::function<Color(int x, int yFromTop)>& colorAt) {
    Image image{side, side};
    for (int i = 0; i < side * side; ++i) image.pixels.push_back(colorAt(i % side, i / side));
    const Size size{side, side};
    return {"",
            std::make_shared<Pixels>(backend.display->createTexture(image)),
            size,
            {{}, size},
            {{}, {1, 1}}};
  }

  // Members are built in order of declaration: `folder`, `backend` and `log` must stand before
  // `paths_` and `engine_`, which are built from them, and `scene` must follow `engine_`.
  TempFolder folder;
  TestLog log;
  TestBackend backend;

 private:
  SearchPaths paths_{folder.path()};
  Engine engine_{backend, {200, 200}, paths_, log};

 public:
  Node& scene = engine_.replaceScene();
};

}  // namespace vesk::test
