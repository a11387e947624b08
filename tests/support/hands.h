#pragma once

#include <string_view>

#include "engine/engine.h"
#include "engine/headless.h"
#include "engine/label.h"

namespace vesk::test {

// Notes the names of the sounds that are played, such as "button".
class ListeningSpeaker final : public SilentSpeaker {
 public:
  void play(int voice, Clip& clip, bool loop) override;
  bool playMusic(const std::filesystem::path& file, bool loop) override;

  std::vector<std::string> effects;
  std::vector<std::string> music;
};

// A backend that needs no display or sound card. Only one that `renders` has real pixels.
struct TestBackend {
  // `onScreen`: in a window of the display that DISPLAY names.
  TestBackend(Size pixels, bool renders, bool copiesFrames = false, bool onScreen = false);
  operator Backend() { return {*display, *typeface, speaker}; }

  std::unique_ptr<Display> display;
  std::unique_ptr<Typeface> typeface;
  ListeningSpeaker speaker;
};

// A player's eyes and hands on an engine that runs on a virtual clock. Input goes the way that the
// window's does. Whatever must be on screen and is not throws, naming the texts that are.
class Hands {
 public:
  virtual ~Hands() = default;
  virtual Engine& engine() = 0;

  // Time passes a frame at a time.
  double frameSeconds = 1.0 / 60;
  void advance(double seconds);
  void frame() { step(frameSeconds); }
  // False when the condition has not come true within the limit.
  [[nodiscard]] bool advanceUntil(const std::function<bool()>& condition, double limit = 30);
  void waitForText(std::string_view text, double limit = 30);
  void waitForKey(std::string_view key, double limit = 30);

  // Searches see the nodes that are shown, scrolled out of sight or not, the topmost first.
  std::vector<Node*> findAll(const std::function<bool(Node&)>& matches, Node* under = nullptr);
  Node* findKey(std::string_view key, Node* under = nullptr);
  Node& byKey(std::string_view key, Node* under = nullptr);
  // A label with just this text, or else one that holds it.
  Label* findText(std::string_view text, Node* under = nullptr);
  Label& byText(std::string_view text, Node* under = nullptr);
  bool showsText(std::string_view text) { return findText(text) != nullptr; }
  std::vector<Node*> findFrames(std::string_view frameName, Node* under = nullptr);
  std::vector<std::string> texts(Node* under = nullptr);  // in drawing order
  std::size_t nodeCount();                                // hidden ones too
  std::size_t actionCount();

  // Each of these takes a frame or more. A node in a list is first dragged into sight.
  void tap(Vec2 point) { hold(point, 0); }
  void tap(Node& node) { tap(reach(node)); }
  void tapKey(std::string_view key) { tap(byKey(key)); }
  void tapText(std::string_view text) { tap(byText(text)); }
  void hold(Vec2 point, double seconds);
  void hold(Node& node, double seconds) { hold(reach(node), seconds); }
  // The finger rests for `restSeconds` before it lifts, which keeps a list from gliding on.
  void drag(Vec2 from, Vec2 to, double seconds = 0.2, double restSeconds = 0);
  void pinch(Vec2 center, float fromDistance, float toDistance);
  void wheel(Vec2 point, float notches);
  void type(std::string_view text);
  void press(Key key);
  Vec2 reach(Node& node);  // its centre on screen, once it is in sight

  // These need a backend that renders.
  Color pixelAt(Vec2 point);
  void screenshot(const std::filesystem::path& file);

 protected:
  virtual void step(double seconds) { engine().tick(seconds); }

 private:
  [[noreturn]] void missing(std::string_view what);
};

}  // namespace vesk::test
