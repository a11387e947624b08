/*
 * Acts as the player's hands and eyes: finds nodes in the scene tree, feeds touches, wheel turns
 * and keys to the engine's input, and runs frames so that the game can respond. Time passes
 * through step(), which the derived class supplies. The lookups share one tree walk, and those
 * that must succeed end in missing(), which throws with the texts then on screen.
 */
#include "support/hands.h"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/scroll_view.h"
#include "engine/sdl/sdl.h"
#include "engine/sprite.h"

namespace vesk::test {
namespace {

// Visits a parent before its children. Unless `hiddenToo` is set, a hidden node cuts off its whole
// subtree, even children that are themselves marked visible.
void walk(Node& node, bool hiddenToo, const std::function<void(Node&)>& visit) {
  if (!hiddenToo && !node.isVisible()) return;
  visit(node);
  for (const auto& child : node.children()) walk(*child, hiddenToo, visit);
}

}  // namespace

void ListeningSpeaker::play(int voice, Clip& clip, bool loop) {
  // The cast is unchecked, so every clip played here must be a NamedClip.
  effects.push_back(static_cast<NamedClip&>(clip).name);
  SilentSpeaker::play(voice, clip, loop);
}

bool ListeningSpeaker::playMusic(const std::filesystem::path& file, bool) {
  music.push_back(file.stem());
  return true;
}

TestBackend::TestBackend(Size pixels, bool renders, bool copiesFrames, bool onScreen)
    : display(renders ? sdl::openWindow(
                            {.size = pixels, .offscreen = !onScreen, .copiesFrames = copiesFrames})
                      : std::make_unique<BlindDisplay>(pixels)),
      typeface(sdl::makeTypeface()) {}

void Hands::advance(double seconds) {
  // The last step takes what remains: with frames of 1/60 s, 0.04 s makes two full steps and one
  // of about 0.0067 s. The tolerance keeps a rounding remainder from becoming an extra step.
  for (; seconds > 1e-7; seconds -= frameSeconds) step(std::min(seconds, frameSeconds));
}

bool Hands::advanceUntil(const std::function<bool()>& condition, double limit) {
  // The condition is tested before the first frame and again after the last, so a limit of 0 still
  // tests it once.
  for (double passed = 0; !condition(); passed += frameSeconds) {
    if (passed >= limit) return false;
    frame();
  }
  return true;
}

void Hands::waitForText(std::string_view text, double limit) {
  if (!advanceUntil([&] { return showsText(text); }, limit)) missing(text);
}

void Hands::waitForKey(std::string_view key, double limit) {
  if (!advanceUntil([&] { return findKey(key) != nullptr; }, limit)) missing(key);
}

std::vector<Node*> Hands::findAll(const std::function<bool(Node&)>& matches, Node* under) {
  std::vector<Node*> found;
  walk(under ? *under : engine().root(), false, [&](Node& node) {
    if (matches(node)) found.push_back(&node);
  });
  // Turns the walk round, so later siblings come before earlier ones and children before parents.
  // For a root holding A and B the result is B, A, root; findKey() therefore picks the last match
  // in the tree.
  std::ranges::reverse(found);
  return found;
}

Node* Hands::findKey(std::string_view key, Node* under) {
  const auto found = findAll([&](Node& node) { return node.key() == key; }, under);
  return found.empty() ? nullptr : found.front();
}

Node& Hands::byKey(std::string_view key, Node* under) {
  if (Node* node = findKey(key, under)) return *node;
  missing(key);
}

Label* Hands::findText(std::string_view text, Node* under) {
  Label* holding = nullptr;
  for (Node* node : findAll([](Node& each) { return dynamic_cast<Label*>(&each); }, under)) {
    auto* label = static_cast<Label*>(node);
    // An exact match wins wherever it stands; otherwise the first label containing the text is
    // returned. Looking for "Play" among "Play again" and "Play" gives the second.
    if (label->text() == text) return label;
    if (!holding && label->text().find(text) != std::string::npos) holding = label;
  }
  return holding;
}

Label& Hands::byText(std::string_view text, Node* under) {
  if (Label* label = findText(text, under)) return *label;
  missing(text);
}

std::vector<Node*> Hands::findFrames(std::string_view frameName, Node* under) {
  return findAll(
      [&](Node& node) {
        const auto* sprite = dynamic_cast<Sprite*>(&node);
        return sprite && sprite->frame().name == frameName;
      },
      under);
}

std::vector<std::string> Hands::texts(Node* under) {
  std::vector<std::string> all;
  walk(under ? *under : engine().root(), false, [&](Node& node) {
    const auto* label = dynamic_cast<Label*>(&node);
    if (label && !label->text().empty()) all.push_back(label->text());
  });
  // Unlike the findAll() results, these stay in tree order, parents first.
  return all;
}

std::size_t Hands::nodeCount() {
  std::size_t count = 0;
  // Hidden nodes count too, as does the root.
  walk(engine().root(), true, [&](Node&) { ++count; });
  return count;
}

std::size_t Hands::actionCount() {
  std::size_t count = 0;
  walk(engine().root(), true, [&](Node& node) { count += node.actionCount(); });
  return count;
}

void Hands::missing(std::string_view what) {
  std::string message = fmt::format("\"{}\" is not on the screen, which shows:", what);
  // Lists visible labels only, so a text that exists in a hidden node is still reported as
  // missing.
  for (const std::string& text : texts()) message += fmt::format(" [{}]", text);
  throw std::runtime_error(message);
}

void Hands::hold(Vec2 point, double seconds) {
  engine().input().touchBegan(0, point);
  advance(seconds);
  engine().input().touchEnded(0, point);
  // One more frame lets the game respond to the release before the caller looks.
  frame();
}

void Hands::drag(Vec2 from, Vec2 to, double seconds, double restSeconds) {
  // At least eight moves, however short the drag. With frames of 1/60 s, 0.04 s would give two;
  // instead there are eight steps of 0.005 s, and the total time is unchanged.
  const int moves = std::max(8, static_cast<int>(seconds / frameSeconds));
  engine().input().touchBegan(0, from);
  for (int move = 1; move <= moves; ++move) {
    engine().input().touchMoved(0, from + (to - from) * (static_cast<float>(move) / moves));
    step(seconds / moves);
  }
  // The finger rests at the end point, still down, before it lifts.
  advance(restSeconds);
  engine().input().touchEnded(0, to);
  frame();
}

void Hands::pinch(Vec2 center, float fromDistance, float toDistance) {
  // Applies one touch event to both fingers before running a frame, so the game never gets a frame
  // between them. A distance of 100 puts them 50 to either side of the center.
  const auto bothFingers = [&](void (Input::*what)(int, Vec2), float distance) {
    (engine().input().*what)(0, center - Vec2{distance / 2, 0});
    (engine().input().*what)(1, center + Vec2{distance / 2, 0});
    frame();
  };
  bothFingers(&Input::touchBegan, fromDistance);
  for (int move = 1; move <= 8; ++move) {
    bothFingers(&Input::touchMoved,
                std::lerp(fromDistance, toDistance, static_cast<float>(move) / 8));
  }
  bothFingers(&Input::touchEnded, toDistance);
}

void Hands::wheel(Vec2 point, float notches) {
  engine().input().wheel(point, notches);
  frame();
}

void Hands::type(std::string_view text) {
  engine().input().type(text);
  frame();
}

void Hands::press(Key key) {
  engine().input().keyPressed(key);
  // Press and release both arrive before the frame runs.
  engine().input().keyReleased(key);
  frame();
}

Vec2 Hands::reach(Node& node) {
  // Scrolling runs frames in which the game may destroy the node; the handle tells, where a plain
  // reference could not.
  const Handle<> target = node;
  Node* list = node.parent();
  while (list && !dynamic_cast<ScrollView*>(list)) list = list->parent();
  // Without a ScrollView above the node the loop is skipped and its present center returned. The
  // limit of 200 ends the search in a list that can't bring the node into view.
  for (int drags = 0; list && drags < 200; ++drags) {
    const Rect view = list->worldBox();
    const float away = view.center().y - node.worldBox().center().y;
    // Close enough once the node's center is inside the view by more than 2 units: in a view 600
    // high, less than 298 from the middle.
    if (std::abs(away) < view.size.height / 2 - 2) break;
    const Vec2 from{view.minX() + 3, view.center().y};
    // Starts just inside the left edge and moves by the node's offset from the middle. With the
    // view's center at 400 and the node at 100, the finger travels up by 300.
    drag(from, from + Vec2{0, away}, 0.15, 0.3);
    advance(0.6);
    // Checked before the next round reads the node's box again.
    if (!target) missing("a node that went while its list was scrolled");
  }
  return node.worldBox().center();
}

Color Hands::pixelAt(Vec2 point) {
  // Points are in the engine's coordinates, so they are converted to pixels before the captured
  // image is read.
  const Vec2 pixel = engine().toPixels().apply(point);
  return engine().capture().at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

void Hands::screenshot(const std::filesystem::path& file) {
  engine().capture();  // a label whose scale has changed is sharp from its second frame
  if (!engine().display().savePng(engine().capture(), file)) {
    throw std::runtime_error("can't write " + file.string());
  }
}

}  // namespace vesk::test
