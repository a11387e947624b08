/*
 * Checks node geometry and removal, the timing of actions, what gets drawn and in how many
 * batches, sound handles and particle systems. Time moves only when a test asks for a frame or an
 * advance, so results can be worked out exactly. The drawing tests use a display that counts
 * batches and triangles per frame instead of making pixels; a picture or a letter is two
 * triangles.
 */
#include <gtest/gtest.h>

#include "bare_engine.h"

namespace vesk::test {
namespace {

TEST(Node, ConvertsThroughAnchorMirrorAndRotation) {
  BareEngine bare;
  Node& outer = bare.scene.add<Layer>(Size{40, 20});
  outer.setAnchor({0.5, 0.5});
  outer.setPosition({100, 100});
  outer.setScale({-2, 1});
  outer.setRotation(90);
  Node& inner = outer.add();
  // From the centre (20, 10) this is (20, 0); the scale makes it (-40, 0) and the clockwise
  // quarter turn (0, 40), so it lands at (100, 140).
  inner.setPosition({40, 10});  // the right edge: mirrored to the left, then turned to the top

  EXPECT_NEAR((inner.toWorld({}) - Vec2{100, 140}).length(), 0, 1e-3);
  EXPECT_NEAR(inner.toLocal({100, 140}).length(), 0, 1e-3);
}

TEST(Node, MayGoFromItsOwnActionTouchOrNotice) {
  BareEngine bare;
  std::string calls;
  const auto screen = [&]() -> Node& {
    Node& root = bare.scene.add();
    Node& child = root.add();
    // Removes the root again while it is already being removed; "exit " must still appear just
    // once for each screen.
    child.onExit([&calls, &root] {
      calls += "exit ";
      root.removeFromParent();
    });
    return child;
  };
  // The child is used after its root has left the scene, so it must live on until the running
  // callback is done.
  const auto leave = [&](Node& child) {
    child.parent()->removeFromParent();
    child.setOpacity(3);  // still there to be used
    calls += "left ";
  };

  Node& timed = screen();
  const Handle<> handle = timed;
  // Neither the next step of this sequence nor the node's other action may run once the first step
  // has removed the node.
  timed.runAction(act::sequence({act::call([&] { leave(timed); }), act::call([&] { FAIL(); })}));
  timed.runAction(act::call([&] { FAIL(); }));
  bare.frame();
  EXPECT_FALSE(handle);

  Node& touched = screen();
  touched.onTouch({.began = [&](const Touch&) { return leave(touched), true; },
                   .ended = [](const Touch&) { FAIL(); }});
  bare.tap({5, 5});
  EXPECT_EQ(calls, "exit left exit left ");
  EXPECT_TRUE(bare.scene.children().empty());
}

TEST(Actions, LeftoverTimeGoesToTheNextStep) {
  BareEngine bare;
  int calls = 0;
  // 600 steps of 0.002 seconds take 1.2 seconds. A frame longer than one step has to run several
  // and carry the rest over, or the count would fall behind.
  bare.scene.runAction(act::repeat(600, act::after(0.002, [&] { ++calls; })));
  bare.advance(0.6);
  EXPECT_EQ(calls, 300);
  bare.engine().scheduler().setTimeScale(3);
  // Three times the speed turns 0.2 seconds into 0.6, enough for the remaining 300 steps.
  bare.advance(0.2);
  EXPECT_EQ(calls, 600);
  EXPECT_EQ(bare.actionCount(), 0u);
}

TEST(Actions, SpawnEaseAndTags) {
  BareEngine bare;
  Node& node = bare.scene.add();
  node.runAction(act::sequence(
      {act::spawn({act::moveBy(1, {100, 0}, ease::in(2)), act::fadeOut(0.5)}), act::hide()}));
  node.runAction(act::moveBy(1, {0, 100}), 7);
  bare.advance(0.5);
  // Halfway, the eased move has done 0.5 squared, a quarter of 100, and the plain one 50. Both
  // move the same node, so each must add its share and not set the position outright.
  EXPECT_NEAR((node.position() - Vec2{25, 50}).length(), 0, 1e-3);
  EXPECT_EQ(node.opacity(), 0);
  // The fade is over, but hiding waits for the longer move in the same spawn.
  EXPECT_TRUE(node.isVisible());

  node.stopAction(7);
  bare.advance(0.5);
  // The stopped move leaves y at 50, while the untagged one runs to its end.
  EXPECT_NEAR((node.position() - Vec2{100, 50}).length(), 0, 1e-3);
  EXPECT_FALSE(node.isVisible());
}

TEST(Actions, NoWaitIsTheNextFrameAndNeverAnEndlessLoop) {
  BareEngine bare;
  int rounds = 0;
  bool isDone = false;
  bare.scene.runAction(act::repeatForever(act::call([&] { ++rounds; })));
  Node& later = bare.scene.add();
  // Gives the node a running action, so that the one added during the frame joins an existing
  // list; it must still wait for the next frame.
  later.runAction(act::delay(9));
  bare.scene.runAction(act::call([&] { later.runAction(act::after(0, [&] { isDone = true; })); }));
  bare.frame();
  EXPECT_EQ(rounds, 1);
  EXPECT_FALSE(isDone);
  bare.frame();
  EXPECT_TRUE(isDone);
}

TEST(Engine, DrawsOnlyWhatIsOnScreenAndOnlyAfterAChange) {
  BareEngine bare;
  const SpriteFrame frame = bare.paint(10, [](int, int) { return kRed; });
  // Centres run from 5 to 995 in steps of 10; just the first 20 lie within the 200 units.
  for (int i = 0; i < 100; ++i) bare.scene.add<Sprite>(frame).setPosition({5 + 10 * i, 50});
  Node& hidden = bare.scene.add();
  hidden.setVisible(false);
  hidden.add().runAction(act::repeatForever(act::rotateBy(1, 90)));
  bare.engine().draw();
  const auto& display = dynamic_cast<BlindDisplay&>(*bare.backend.display);
  EXPECT_EQ(display.batches, 1u);
  EXPECT_EQ(display.triangles, 2u * 20);

  bare.advance(1);
  // The endless rotation ran for a second under a hidden parent and must not ask for a frame.
  EXPECT_FALSE(bare.engine().needsDrawing());
  hidden.setVisible(true);
  EXPECT_TRUE(bare.engine().needsDrawing());
}

// Icons with their labels: each label lies on its icon, but apart from the other icons.
TEST(Engine, APieceJoinsAnEarlierBatchOfItsLookOnlyOverWhatItDoesNotTouch) {
  BareEngine bare;
  const SpriteFrame icon = bare.paint(10, [](int, int) { return kRed; });
  const SpriteFrame label = bare.paint(4, [](int, int) { return kBlue; });
  for (int i = 0; i < 8; ++i) {
    bare.scene.add<Sprite>(icon).setPosition({10 + 20 * i, 50});
    bare.scene.add<Sprite>(label).setPosition({10 + 20 * i, 50});
  }
  const auto& display = dynamic_cast<BlindDisplay&>(*bare.backend.display);
  bare.engine().draw();
  // The pieces alternate in the scene, yet all icons form one batch and all labels the other,
  // since no label touches a later icon.
  EXPECT_EQ(display.batches, 2u);

  // Now each icon also covers the label before it, which must stay below it.
  for (const auto& child : bare.scene.children()) child->setScale({3.5, 1});
  bare.engine().draw();
  EXPECT_EQ(display.batches, 16u);
}

TEST(Engine, AnOpaquePictureOverTheWholeScreenHidesWhatIsBelowUnlessItFades) {
  BareEngine bare;
  const SpriteFrame dot = bare.paint(10, [](int, int) { return kRed; });
  SpriteFrame backdrop = bare.paint(10, [](int, int) { return kBlue; });
  backdrop.isOpaque = true;
  for (int i = 0; i < 5; ++i) bare.scene.add<Sprite>(dot).setPosition({20 + 30 * i, 50});
  Sprite& cover = bare.scene.add<Sprite>(backdrop);
  cover.setSize({200, 200});
  cover.setPosition({100, 100});
  bare.scene.add<Sprite>(dot).setPosition({100, 100});
  const auto& display = dynamic_cast<BlindDisplay&>(*bare.backend.display);
  bare.engine().draw();
  // The cover and the dot above it; the five dots below are skipped. At opacity 254 all seven are
  // drawn.
  EXPECT_EQ(display.triangles, 2u * 2);

  cover.setOpacity(254);
  bare.engine().draw();
  EXPECT_EQ(display.triangles, 2u * 7);
}

// A new letter goes onto the page of letters already drawn; the text drawn before stays as it was.
TEST(Engine, ANewLetterRedrawsOnlyTheTextThatShowsIt) {
  BareEngine bare;
  bare.scene.add<Label>(bare.engine().font(), "ABC", 20).setPosition({50, 150});
  Label& changing = bare.scene.add<Label>(bare.engine().font(), "x", 20);
  changing.setPosition({150, 50});
  const auto& display = dynamic_cast<BlindDisplay&>(*bare.backend.display);
  bare.engine().draw();
  EXPECT_EQ(display.triangles, 2u * 4);

  changing.setText("yz");
  bare.engine().draw();
  // Only "y" and "z" are drawn. The other label lies well away from the changed area.
  EXPECT_EQ(display.triangles, 2u * 2);
}

TEST(Audio, AStaleHandleStopsNothingAndAMissingFileIsLogged) {
  BareEngine bare;
  ASSERT_TRUE(writeFile(bare.folder / "a.mp3", ""));
  Audio& audio = bare.engine().audio();
  const SoundId ended = audio.playEffect("a.mp3");
  // The first sound is over by now, so this one takes its place at 0. The old handle must not stop
  // the newcomer.
  const SoundId looping = audio.playEffect("a.mp3", true);
  audio.stopEffect(ended);
  EXPECT_TRUE(bare.backend.speaker.isBusy(0));
  audio.stopEffect(looping);
  EXPECT_FALSE(bare.backend.speaker.isBusy(0));

  EXPECT_EQ(audio.playEffect("b.mp3"), SoundId::None);
  EXPECT_EQ(bare.log.takeErrors().size(), 1u);
}

TEST(Particles, LayersStartInTurnAndTheSystemRemovesItself) {
  BareEngine bare;
  const std::string emitter = R"(
      <key>maxParticles</key><integer>10</integer> <key>emissionRate</key><real>1000</real>
      <key>duration</key><real>0.1</real> <key>particleLifespan</key><real>1</real>
      <key>textureFileName</key><string>dot.png</string>)";
  ASSERT_TRUE(writeFile(bare.folder / "burst.plist",
                        "<plist><dict><key>emitters</key><array><dict>" + emitter +
                            "</dict><dict>" + emitter +
                            "<key>delay</key><real>0.5</real></dict></array></dict></plist>"));
  // Fails while the texture is missing. The failure must not be remembered, as the same load
  // succeeds below.
  EXPECT_FALSE(bare.engine().particles().load("burst.plist"));
  ASSERT_TRUE(writeFile(bare.folder / "dot.png", ""));

  const Handle<ParticleSystem> system =
      bare.scene.add<ParticleSystem>(bare.engine().particles().load("burst.plist"));
  system->setRemovesWhenFinished(true);
  // Each emitter reaches its 10 particles within 0.01 seconds, and they live for 1. At 0.4 seconds
  // the first has started, at 0.8 both, and at 1.2 the first one's are gone. By 1.6 the second
  // one's are too, and the system leaves the scene.
  for (const std::size_t alive : {10, 20, 10}) {
    bare.advance(0.4);
    EXPECT_EQ(system->particleCount(), alive);
  }
  bare.advance(0.4);
  EXPECT_FALSE(system);
}

}  // namespace
}  // namespace vesk::test
