/*
 * Draws small scenes with a rendering display and compares single pixels with colours worked out
 * by hand. Pictures come from a function of x and y, or from files written to the test's folder.
 * Points are in engine units with y going up, while picture rows count from the top. The later
 * tests also watch what is left undrawn or unloaded, through draw counters, the state of the
 * pixels and the log.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <array>

#include "bare_engine.h"
#include "engine/canvas.h"
#include "engine/clipping_node.h"

namespace vesk::test {
namespace {

// The tolerance of 4 is for the three channel differences added up, which leaves room for rounding
// in blending but not for a wrong colour.
void expectPixels(BareEngine& bare, std::initializer_list<std::pair<Vec2, Color>> expected) {
  for (const auto& [point, color] : expected) {
    const Color seen = bare.pixelAt(point);
    EXPECT_LE(std::abs(seen.r - color.r) + std::abs(seen.g - color.g) + std::abs(seen.b - color.b),
              4)
        << fmt::format("at ({}, {}): {} {} {}", point.x, point.y, seen.r, seen.g, seen.b);
  }
}

TEST(Pixels, ANineSliceKeepsItsBorders) {
  BareEngine bare(true);
  const SpriteFrame frame = bare.paint(30, [](int x, int y) {
    return y < 4 ? kBlue : x < 8 || x >= 22 || y >= 22 ? kRed : kGreen;
  });
  // The box spans 10 to 190 across and 50 to 150 upwards. Only the one pixel at the inset is
  // stretched, so the red sides stay 8 wide (10 to 18 and 182 to 190), the blue top 4 high (146 to
  // 150) and the red bottom 8 high (50 to 58). Plain scaling would make the left side 48 wide.
  auto& box = bare.scene.add<Scale9Sprite>(frame, Rect{{15, 10}, {1, 1}});
  box.setSize({180, 100});
  box.setPosition({100, 100});
  expectPixels(bare, {{{8, 100}, kBlack},
                      {{16, 100}, kRed},
                      {{20, 100}, kGreen},
                      {{180, 100}, kGreen},
                      {{184, 100}, kRed},
                      {{100, 148}, kBlue},
                      {{100, 144}, kGreen},
                      {{100, 56}, kRed}});
}

TEST(Pixels, BlendingTintAndCascade) {
  BareEngine bare(true);
  // `Color{}` is opaque white, so the left half takes on the group's tint unchanged.
  const SpriteFrame frame = bare.paint(40, [](int x, int) { return x < 20 ? Color{} : kBlue; });
  bare.scene.add<ColorLayer>(Size{200, 200}, Color{200, 0, 0});
  Node& group = bare.scene.add();
  // Opacity and colour are set on the group alone; the sprites must inherit both. White becomes
  // (0, 255, 255) at about half strength, which over red 200 gives (100, 128, 128).
  group.setOpacity(128);
  group.setColor({0, 255, 255});
  group.add<Sprite>(frame).setPosition({50, 50});
  auto& glow = group.add<Sprite>(frame);
  glow.setPosition({150, 50});
  // Adding keeps the red 200 below instead of halving it. The flip brings the blue half to the
  // left, so x = 140 shows (200, 0, 128) and x = 160 the tinted white, (200, 128, 128).
  glow.setAdditive(true);
  glow.setFlippedX(true);
  expectPixels(
      bare,
      {{{40, 50}, {100, 128, 128}}, {{140, 50}, {200, 0, 128}}, {{160, 50}, {200, 128, 128}}});
}

TEST(Pixels, StencilsPlainInvertedHardAndInsideAClip) {
  BareEngine bare(true);
  // Centred on x = 100, the shape is solid from 70 to 90, has alpha 51 from 90 to 110 and is clear
  // from 110 to 130. The points at 80, 100 and 120 sample these bands.
  const SpriteFrame shape = bare.paint(60, [](int x, int) {
    return Color{}.withAlpha(x < 20 ? 255 : x < 40 ? 51 : 0);
  });
  // Builds the scene anew for each mode. The points at y = 110 and 180 lie above the clipped lower
  // half and must stay blue in every mode, so the stencil may not replace the clip around it.
  const auto check = [&](StencilMode mode, Color solid, Color faint, Color outside) {
    bare.scene.removeAllChildren();
    bare.scene.add<ColorLayer>(Size{200, 200}, kBlue);
    Node& lowerHalf = bare.scene.add<Layer>(Size{200, 100});
    lowerHalf.setClipsToBounds(true);
    auto& clip = lowerHalf.add<ClippingNode>(mode);
    clip.stencil().add<Sprite>(shape).setPosition({100, 100});
    clip.add<ColorLayer>(Size{200, 200}, kRed);
    expectPixels(bare, {{{80, 90}, solid},
                        {{100, 90}, faint},
                        {{120, 90}, outside},
                        {{20, 20}, outside},
                        {{80, 110}, kBlue},
                        {{20, 180}, kBlue}});
  };
  // Alpha 51 is a fifth of 255: a soft stencil lets through 51 of red and leaves 204 of blue. With
  // a hard edge the same alpha counts as fully inside, and inverting swaps inside and outside.
  check({}, kRed, {51, 0, 204}, kBlue);
  check({.hardEdge = true}, kRed, kRed, kBlue);
  check({.inverted = true, .hardEdge = true}, kBlue, kBlue, kRed);
}

TEST(Pixels, ProgressBarsAndDials) {
  BareEngine bare(true);
  const SpriteFrame frame = bare.paint(80, [](int, int y) { return y < 40 ? kGreen : kRed; });
  auto& bar = bare.scene.add<ProgressTimer>(frame);
  bar.setPosition({50, 50});
  // The bar spans 10 to 90, so a quarter ends at x = 30, between the points at 28 and 32.
  bar.setPercentage(25);
  auto& dial = bare.scene.add<ProgressTimer>(frame, ProgressTimer::Fill::Radial);
  dial.setPosition({150, 150});
  // 62.5 percent is 225 degrees, clockwise from the top. Seen from the centre, (140, 120) lies at
  // about 198 degrees and is filled; (120, 140) at about 252 and (140, 180) at about 342 are not.
  dial.setPercentage(62.5);
  expectPixels(bare, {{{28, 60}, kGreen},
                      {{32, 60}, kBlack},
                      {{185, 185}, kGreen},
                      {{140, 120}, kRed},
                      {{120, 140}, kBlack},
                      {{140, 180}, kBlack}});
}

TEST(Pixels, ASheetsTrimmedDenseFrameInALetterboxedWindow) {
  // The 200 by 200 units are drawn at double size in the middle, leaving a bar of 100 pixels at
  // each side.
  BareEngine bare(true, {600, 400});
  Node& picture = bare.scene.add<ColorLayer>(Size{40, 40}, kGreen);
  ASSERT_TRUE(bare.engine().renderToPng(picture, bare.folder / "sheet.png"));
  // The picture has served its purpose as the sheet's texture; left in the scene it would be drawn
  // below as well.
  picture.removeFromParent();
  ASSERT_TRUE(writeFile(bare.folder / "sheet.plist", R"(<plist><dict>
      <key>frames</key><dict><key>dot</key><dict>
        <key>frame</key><string>{{0,0},{40,40}}</string>
        <key>sourceColorRect</key><string>{{40,0},{40,40}}</string>
        <key>sourceSize</key><string>{80,80}</string> <key>scale</key><real>2</real></dict></dict>
      <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string>
        <key>size</key><string>{40,40}</string></dict></dict></plist>)"));
  // The absent sheet costs one logged error and must not keep the other from loading.
  bare.engine().frames().load({"sheet.plist", "absent.plist"});
  EXPECT_EQ(bare.log.takeErrors().size(), 1u);

  // Wider than the engine's 200 units, so that the black at x = 205 shows that nothing is drawn
  // into the bars.
  bare.scene.add<ColorLayer>(Size{300, 200}, kBlue);
  // Scale 2 turns the source of 80 by 80 into 40 by 40 units, spanning 80 to 120. The kept part is
  // its upper right quarter, so green fills only 100 to 120 both ways.
  bare.scene.add<Sprite>(*bare.engine().frames().find("dot")).setPosition({100, 100});
  expectPixels(bare, {{{118, 118}, kGreen},
                      {{102, 102}, kGreen},
                      {{98, 110}, kBlue},
                      {{110, 98}, kBlue},
                      {{122, 110}, kBlue},
                      {{205, 100}, kBlack}});
}

TEST(Pixels, OnlyASolidCoverOfTheWholeScreenHidesWhatIsBelow) {
  BareEngine bare(true);
  bare.scene.add<ColorLayer>(Size{200, 200}, kRed);
  Node& window = bare.scene.add<Layer>(Size{200, 200});
  Node& cover = window.add<ColorLayer>(Size{200, 200}, kBlue);
  expectPixels(bare, {{{1, 1}, kBlue}, {{198, 198}, kBlue}});
  // A shift of 3 units bares the left edge, so the red layer must be drawn again.
  cover.setPosition({3, 0});
  expectPixels(bare, {{{1, 1}, kRed}, {{198, 198}, kBlue}});
  cover.setPosition({});
  // At opacity 1 the cover changes red by less than the tolerance, but it no longer hides
  // anything.
  cover.setOpacity(1);
  expectPixels(bare, {{{100, 100}, kRed}});
  cover.setOpacity(255);
  // The cover still measures 200 by 200, but its parent's clip cuts it to the left half; its own
  // size must not decide what it hides.
  window.setSize({100, 200});
  window.setClipsToBounds(true);
  expectPixels(bare, {{{50, 100}, kBlue}, {{150, 100}, kRed}});
}

// As the window's loop draws: only what has changed, over the picture that the display keeps.
Color shownAt(BareEngine& bare, Vec2 point) {
  // A change that fails to ask for drawing shows up here as an old colour, since the kept picture
  // is read either way.
  if (bare.engine().needsDrawing()) bare.engine().draw();
  const Vec2 pixel = bare.engine().toPixels().apply(point);
  return bare.engine().display().readPixels().at(static_cast<int>(pixel.x),
                                                 static_cast<int>(pixel.y));
}

// A green square that counts how often it is drawn.
struct Counted : Node {
  Counted() { setSize({20, 20}); }
  void draw(Canvas& canvas, const Transform& world, Color tint) override {
    ++draws;
    canvas.quad(nullptr, Blend::Normal, world, {{}, size()}, {}, kGreen * tint);
  }
  // Goes up once per call of `draw`, so an unchanged count proves that the node was skipped.
  int draws = 0;
};

TEST(Pixels, WhatACoverHidesIsLeftOutOnlyWhileItIsHidden) {
  BareEngine bare(true);
  bare.scene.add<ColorLayer>(Size{200, 200}, kRed);
  auto& below = bare.scene.add<Counted>();
  bare.scene.add<ColorLayer>(Size{100, 200}, kBlue);  // the left half
  const auto expectShown = [&](std::initializer_list<std::pair<Vec2, Color>> expected) {
    for (const auto& [point, color] : expected) {
      EXPECT_EQ(shownAt(bare, point), color) << point.x << ", " << point.y;
    }
  };
  below.setPosition({40, 40});
  expectShown({{{50, 50}, kBlue}, {{150, 150}, kRed}});
  // The square now spans 90 to 110 and the blue layer ends at 100, so only its right half may
  // show.
  below.setPosition({90, 40});  // half under the left half
  expectShown({{{95, 50}, kBlue}, {{105, 50}, kGreen}});
  below.setPosition({150, 150});
  expectShown({{{105, 50}, kRed}, {{160, 160}, kGreen}});

  constexpr Color kTeal{0, 128, 128};
  Node& cover = bare.scene.add<ColorLayer>(Size{200, 200}, kTeal);
  expectShown({{{160, 160}, kTeal}});
  // Taken after the first frame with the teal cover, so that only the moves beneath it are
  // counted.
  const int draws = below.draws;
  for (float x : {110, 120, 130}) {
    below.setPosition({x, 150});
    expectShown({{{x + 10, 160}, kTeal}});
  }
  EXPECT_EQ(below.draws, draws) << "drawn while under the cover";

  cover.setPosition({3, 0});
  // The bared strip at the left must be filled from the layers below, although they were skipped
  // while covered.
  expectShown({{{1, 160}, kBlue}, {{140, 160}, kTeal}, {{1, 1}, kBlue}});
  cover.setPosition({});
  expectShown({{{1, 1}, kTeal}});
  cover.setVisible(false);
  // The square must appear where the last hidden move left it, at 130 to 150, and not at its last
  // drawn place, where (160, 160) is red again.
  expectShown({{{140, 160}, kGreen}, {{160, 160}, kRed}, {{1, 1}, kBlue}});
}

// Draws another engine's frame whenever it is drawn itself, as a second game in the process may.
struct Interleaved : Node {
  // Keeps only a reference: the other engine must be alive whenever this node is drawn.
  explicit Interleaved(Engine& other) : other(other) {}
  void draw(Canvas&, const Transform&, Color) override { other.draw(); }
  Engine& other;
};

TEST(Pixels, TwoEnginesThatDrawInTurnKeepTheirCoversApart) {
  BareEngine first(true);
  BareEngine second;
  second.scene.add<ColorLayer>(Size{200, 200}, kGreen);
  auto& below = first.scene.add<Counted>();
  first.scene.add<ColorLayer>(Size{200, 200}, kBlue);
  // Added after the blue cover, so the second engine draws in the middle of the first one's frame.
  // The second has a full cover of its own, and cover state shared by both would get mixed up
  // here.
  first.scene.add<Interleaved>(second.engine());
  EXPECT_EQ(shownAt(first, {10, 10}), kBlue);
  const int draws = below.draws;
  for (float x : {30, 60}) {
    below.setPosition({x, 30});
    EXPECT_EQ(shownAt(first, {x + 10, 40}), kBlue);
  }
  EXPECT_EQ(below.draws, draws) << "the other engine's drawing took the place of the cover";
}

TEST(Pixels, ALargePictureArrivesWholeAndACutOneNotAtAll) {
  BareEngine bare(true);
  Image image{700, 700};
  // Row 630 of 700 is 180 units down on a screen of 200, so the colours meet at y = 20, between
  // the points at 22 and 18.
  for (int y = 0; y < 700; ++y)
    image.pixels.insert(image.pixels.end(), 700, y < 630 ? kRed : kBlue);
  ASSERT_TRUE(bare.engine().display().savePng(image, bare.folder / "whole.png"));
  const std::string bytes = readFile(bare.folder / "whole.png").value();
  ASSERT_TRUE(writeFile(bare.folder / "cut.png", bytes.substr(0, bytes.size() / 2)));
  ASSERT_TRUE(writeFile(bare.folder / "text.png", "no picture at all"));

  FrameCache& frames = bare.engine().frames();
  EXPECT_FALSE(frames.loadPicture("cut.png"));
  EXPECT_FALSE(frames.loadPicture("text.png"));
  const SpriteFrame* whole = frames.loadPicture("whole.png");
  // Stops the test on a null result, which is dereferenced below.
  ASSERT_TRUE(whole);
  Sprite& sprite = bare.scene.add<Sprite>(*whole);
  sprite.setSize({200, 200});
  sprite.setPosition({100, 100});
  expectPixels(bare, {{{5, 198}, kRed}, {{100, 22}, kRed}, {{100, 18}, kBlue}, {{195, 1}, kBlue}});
}

// A sheet of three pages: red, green and one whose file is cut short.
TEST(Pixels, ASheetsPagesComeWhenDrawnOrFetchedAndABrokenOneDrawsNothing) {
  BareEngine bare(true);
  for (const auto& [name, color] : {std::pair{"red", kRed}, {"green", kGreen}}) {
    Image image{8, 8};
    image.pixels.assign(64, color);
    ASSERT_TRUE(bare.engine().display().savePng(image, bare.folder / (name + std::string(".png"))));
  }
  const std::string bytes = readFile(bare.folder / "red.png").value();
  ASSERT_TRUE(writeFile(bare.folder / "cut.png", bytes.substr(0, bytes.size() / 2)));
  std::string frames, pages;
  const std::array names{"red", "green", "cut"};
  for (std::size_t page = 0; page < names.size(); ++page) {
    // Formatting halves doubled braces: four become the two that open a rectangle in the sheet.
    // The page number is the position in the `pages` array built alongside.
    frames += fmt::format(R"(<key>{}</key><dict><key>page</key><integer>{}</integer>
        <key>frame</key><string>{{{{0,0}},{{8,8}}}}</string>
        <key>sourceColorRect</key><string>{{{{0,0}},{{8,8}}}}</string>
        <key>sourceSize</key><string>{{8,8}}</string></dict>)",
                          names[page], page);
    pages += fmt::format(R"(<dict><key>textureFileName</key><string>{}.png</string>
        <key>size</key><string>{{8,8}}</string></dict>)",
                         names[page]);
  }
  ASSERT_TRUE(writeFile(bare.folder / "paged.plist",
                        "<plist><dict><key>frames</key><dict>" + frames +
                            "</dict><key>metadata</key><dict><key>pages</key><array>" + pages +
                            "</array></dict></dict></plist>"));

  FrameCache& cache = bare.engine().frames();
  cache.add({"paged.plist"});
  const SpriteFrame& red = *cache.find("red");
  const SpriteFrame& green = *cache.find("green");
  const SpriteFrame& cut = *cache.find("cut");
  // Finding a frame must not read its page.
  EXPECT_FALSE(red.pixels->isLoaded() || green.pixels->isLoaded());

  bare.scene.add<ColorLayer>(Size{200, 200}, kBlue);
  for (const auto& [frame, x] : {std::pair{&red, 50.f}, {&cut, 150.f}}) {
    bare.scene.add<Sprite>(*frame).setSize({100, 100});
    // The sprite just added is the last child; the two fill the left and right halves.
    bare.scene.children().back()->setPosition({x, 100});
  }
  expectPixels(bare, {{{50, 100}, kRed}, {{150, 100}, kBlue}});
  EXPECT_TRUE(red.pixels->isLoaded());
  // Green is in the same sheet but not in the scene, so drawing must leave its page unread.
  EXPECT_FALSE(green.pixels->isLoaded());
  EXPECT_EQ(bare.log.takeErrors().size(), 1u);
  expectPixels(bare, {{{150, 100}, kBlue}});
  EXPECT_TRUE(bare.log.takeErrors().empty()) << "a broken page is read once";

  cache.release("paged.plist");
  // Releasing drops the pixels but keeps the frames, so `red` and the sprites made from it stay
  // usable.
  EXPECT_FALSE(red.pixels->isLoaded());
  cache.prefetch({"paged.plist"});
  // Polls until nothing is pending. Prefetching brings in the green page too, which no sprite asks
  // for.
  while (cache.poll()) {
  }
  EXPECT_TRUE(red.pixels->isLoaded() && green.pixels->isLoaded());
  expectPixels(bare, {{{50, 100}, kRed}, {{150, 100}, kBlue}});
}

}  // namespace
}  // namespace vesk::test
