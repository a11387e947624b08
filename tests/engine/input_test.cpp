/*
 * Checks how touches, pinches, the wheel and the keyboard reach nodes, and how labels wrap and
 * shrink. Touch tests write each callback into a string, so one comparison covers both who was
 * called and in what order. The scroll and text tests compare the final state after a series of
 * gestures or keys.
 */
#include <gtest/gtest.h>

#include "bare_engine.h"
#include "engine/edit_box.h"
#include "engine/scroll_view.h"

namespace vesk::test {
namespace {

// Logs "v" for began, "^" for ended and "x" for cancelled. `calls` is held by reference and must
// outlive the node's touches; `name` is copied.
Node& listen(Node& parent, std::string& calls, const std::string& name, bool swallows) {
  Node& node = parent.add();
  node.onTouch({.began = [&calls, name](const Touch&) { return calls += name + "v ", true; },
                .ended = [&calls, name](const Touch&) { calls += name + "^ "; },
                .cancelled = [&calls, name](const Touch&) { calls += name + "x "; },
                .swallows = swallows});
  return node;
}

TEST(Input, TouchesGoDownTheDrawingOrderUntilSwallowed) {
  BareEngine bare;
  std::string calls;
  listen(bare.scene, calls, "bottom", true);
  Node& mask = listen(bare.scene, calls, "mask", true);
  listen(mask, calls, "child", false).setVisible(false);
  // Order -1 puts this node beneath its parent, so the mask swallows the touch before it. The
  // child lies above the mask and hears the touch although it is invisible.
  listen(mask, calls, "under", false).setLocalOrder(-1);
  bare.tap({5, 5});
  EXPECT_EQ(std::exchange(calls, ""), "childv maskv child^ mask^ ");

  bare.engine().input().touchBegan(0, {5, 5});
  bare.engine().input().touchBegan(1, {9, 9});  // a second finger presses nothing
  bare.engine().input().cancelTouches();
  // The touch was already cancelled, so its end must add nothing.
  bare.engine().input().touchEnded(0, {5, 5});
  EXPECT_EQ(calls, "childv maskv childx maskx ");
}

TEST(Input, APinchBringsBothFingersUnlessItIsMasked) {
  BareEngine bare;
  float zoom = 1;
  bare.scene.add().onTouches({.moved = [&](std::span<const Touch> fingers) {
    zoom *= (fingers[0].location - fingers[1].location).length() /
            (fingers[0].previous - fingers[1].previous).length();
  }});
  // Each move multiplies in new distance over old, so the steps between cancel out and leave 150 /
  // 50 = 3.
  bare.pinch({100, 100}, 50, 150);
  EXPECT_NEAR(zoom, 3, 1e-3);
  std::string calls;
  listen(bare.scene, calls, "mask", true);
  bare.pinch({100, 100}, 50, 150);
  EXPECT_NEAR(zoom, 3, 1e-3);
}

TEST(ScrollView, DragsGlidesBouncesAndRolls) {
  BareEngine bare;
  auto& list = bare.scene.add<ScrollView>(Size{200, 200});
  list.content().setSize({200, 2000});
  list.scrollToTop();
  std::string calls;
  listen(list.content(), calls, "row", false);
  const auto scrolled = [&] {
    bare.advance(3);
    EXPECT_EQ(bare.actionCount(), 0u);
    return list.offset() - list.minOffset();
  };

  // Five units still count as a tap: the row gets its end and the list stays. The longer drag
  // cancels the row's touch.
  bare.drag({50, 50}, {50, 55});
  EXPECT_EQ(scrolled(), 0);
  bare.drag({50, 50}, {50, 190});
  EXPECT_EQ(calls, "rowv row^ rowv rowx ");
  EXPECT_GT(scrolled(), 250);  // well past the 140 of the finger

  bare.wheel({50, 50}, 99);
  EXPECT_EQ(scrolled(), 0);
  bare.drag({50, 190}, {50, 50});
  // Read before any time passes, while the list is still pulled beyond its top.
  EXPECT_LT(list.offset(), list.minOffset() - 20);
  EXPECT_EQ(scrolled(), 0);

  list.setTouchEnabled(false);
  bare.drag({50, 50}, {50, 190});
  bare.wheel({50, 50}, -1);
  EXPECT_EQ(scrolled(), 0);
}

TEST(EditBox, EditsWholeCharactersWhileItHasTheFocus) {
  BareEngine bare;
  auto& box = bare.scene.add<EditBox>(bare.engine().font(), Size{180, 40}, 20.f);
  box.setPosition({100, 100});
  box.setMaxLength(6);
  int changes = 0;
  box.onEvent([&](EditBox::Event event) { changes += event == EditBox::Event::Changed; });
  bare.type("lost");
  bare.tap(box);
  bare.type("a星际");
  bare.press(Key::Left);
  bare.press(Key::Backspace);
  bare.engine().input().compose("zhan");
  // The composition is not text yet: this key must not remove the "a" before it.
  bare.press(Key::Backspace);
  EXPECT_TRUE(bare.showsText("azhan际"));
  bare.type("战");
  // Three characters are held and six allowed, so the paste drops the line break and keeps "123".
  bare.backend.display->setClipboard("1\n23456");
  bare.press(Key::Paste);
  bare.press(Key::Enter);
  bare.type("lost");
  EXPECT_EQ(box.text(), "a战123际");
  // Typing, deleting, the composed character and the paste make four; composing makes none.
  EXPECT_EQ(changes, 4);
}

TEST(Label, WrapsAtWordsAndBetweenChineseCharacters) {
  BareEngine bare;
  struct Case {
    const char* text;
    const char* widestLine;
    int lines;
  };
  for (const auto& [text, widestLine, lines] : {
           Case{"mine mine mine", "mine mine", 2},
           Case{"一二三四五六七", "一二三四五", 2},
           Case{"一二三四五。", "一二三四", 2},  // no line starts with a full stop
           Case{"mmmmmmmm", "mmmmm", 2},
           Case{"a\n\nmine", "mine", 3},
       }) {
    Label label(bare.engine().font(), text, 20);
    label.setWrapWidth(104);
    label.setLineHeight(30);
    EXPECT_EQ(label.lineCount(), lines) << text;
    EXPECT_EQ(label.height(), 30 * lines) << text;
    EXPECT_NEAR(label.textWidth(), Label(bare.engine().font(), widestLine, 20).width(), 0.01)
        << text;
  }
}

TEST(Label, ShrinksToFitAndGrowsBack) {
  BareEngine bare;
  Label label(bare.engine().font(), "A rather long caption", 20);
  // The height of 0 does not squeeze the text; its width ends between 110 and 120.
  label.setFitBox({120, 0});
  EXPECT_NEAR(label.width(), 115, 5);
  label.setText("Short");
  EXPECT_EQ(label.fontSize(), 20);
}

}  // namespace
}  // namespace vesk::test
