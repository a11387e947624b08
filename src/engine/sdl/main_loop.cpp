#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "engine/sdl/window.h"

namespace vesk::sdl {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFrame = std::chrono::microseconds(16'667);
constexpr auto kMinimisedFrame = std::chrono::milliseconds(100);
constexpr auto kHurriedStep = std::chrono::milliseconds(1);
constexpr double kLongestStep = 0.5;  // after a stall the game goes on rather than leaps
constexpr int kMouse = -1;            // as a finger

std::optional<Key> keyOf(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_APPLICATION:
      return Key::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_v:
      return key.mod & KMOD_CTRL ? std::optional(Key::Paste) : std::nullopt;
    default:
      return std::nullopt;
  }
}

// From fractions of the window to the screen's coordinates.
Vec2 onScreen(const Engine& engine, const Window& window, float x, float y) {
  const Size pixels = window.pixelSize();
  return engine.toPixels().inverse().apply(Vec2{x * pixels.width, y * pixels.height});
}

void handleFinger(const SDL_TouchFingerEvent& finger, Engine& engine, const Window& window) {
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // a touchpad
  const auto id = static_cast<int>(finger.fingerId);
  const Vec2 at = onScreen(engine, window, finger.x, finger.y);
  if (finger.type == SDL_FINGERDOWN) engine.input().touchBegan(id, at);
  if (finger.type == SDL_FINGERMOTION) engine.input().touchMoved(id, at);
  if (finger.type == SDL_FINGERUP) engine.input().touchEnded(id, at);
}

void handle(const SDL_Event& event, Engine& engine, const Window& window) {
  Input& input = engine.input();
  const auto mouseAt = [&](int x, int y) {
    const Size points = window.pointSize();
    return onScreen(engine, window, static_cast<float>(x) / points.width,
                    static_cast<float>(y) / points.height);
  };
  switch (event.type) {
    case SDL_QUIT:
      return engine.end();
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.cancelTouches();
      // Uncovered, the window may show anything until it is drawn again.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) return engine.redrawWhole();
      return engine.requestDrawing();
    case SDL_MOUSEBUTTONDOWN:
      if (const Vec2 at = mouseAt(event.button.x, event.button.y);
          event.button.button == SDL_BUTTON_LEFT && Rect{{}, engine.size()}.contains(at)) {
        input.touchBegan(kMouse, at);
      }
      return;
    case SDL_MOUSEMOTION:
      return input.touchMoved(kMouse, mouseAt(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return input.touchEnded(kMouse, mouseAt(event.button.x, event.button.y));
    case SDL_MOUSEWHEEL:
      return input.wheel(mouseAt(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return handleFinger(event.tfinger, engine, window);
    case SDL_KEYDOWN:
      if (const auto key = keyOf(event.key.keysym)) input.keyPressed(*key);
      return;
    case SDL_KEYUP:
      if (const auto key = keyOf(event.key.keysym)) input.keyReleased(*key);
      return;
    case SDL_TEXTINPUT:
      return input.type(event.text.text);
    case SDL_TEXTEDITING:
      return input.compose(event.edit.text);
    default:
      return;
  }
}

}  // namespace

void runMainLoop(Engine& engine, const std::function<void(double)>& tick) {
  const auto& window = dynamic_cast<const Window&>(engine.display());
  // The first frame is due a frame from now: what answers sooner, such as an update check that
  // finds nothing new, is not drawn at all.
  auto last = Clock::now();
  auto due = last + kFrame;
  while (!engine.hasEnded()) {
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) handle(event, engine, window);
    const auto now = Clock::now();
    tick(std::min(std::chrono::duration<double>(now - last).count(), kLongestStep));
    last = now;

    // A hurried loop ticks between frames and draws only when a frame is due, or when the hurry is
    // over, so that what was built meanwhile is seen before the next tick.
    const bool isHurried = engine.takeHurry();
    const bool isSeen =
        (SDL_GetWindowFlags(window.handle()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
    const bool isDue = Clock::now() >= due;
    if (isSeen && engine.needsDrawing() && (isDue || !isHurried)) engine.draw();
    if (isDue || !isHurried)
      due = std::max(due + (isSeen ? kFrame : kMinimisedFrame), Clock::now());
    std::this_thread::sleep_until(isHurried ? std::min(due, Clock::now() + kHurriedStep) : due);
  }
}

}  // namespace vesk::sdl
