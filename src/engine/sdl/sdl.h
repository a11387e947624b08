#pragma once

#include <functional>

#include "engine/backend.h"

// The engine's backend on SDL.
namespace vesk {
class Engine;
}

namespace vesk::sdl {

struct WindowOptions {
  std::string title;
  Size shape;                // of the window that fits the desktop
  std::optional<Size> size;  // instead of that
  bool offscreen = false;    // needs no display
  // Draws each frame into a picture of its own and copies that to the window, as where the
  // window's buffers can't be trusted to keep their pixels.
  bool copiesFrames = false;
};

// Throws std::runtime_error when there is no display or no OpenGL.
std::unique_ptr<Display> openWindow(const WindowOptions& options);
std::unique_ptr<Typeface> makeTypeface();
// A silent one when there is no sound device.
std::unique_ptr<Speaker> openSpeaker();

// Feeds the engine the window's input and the passing time, and draws it when it has changed,
// until the engine ends or the window is closed. The engine's display is one from openWindow.
void runMainLoop(Engine& engine, const std::function<void(double seconds)>& tick);

// Tells the player why the game can't go on, where there is a desktop to tell it on.
void showFatalError(const std::string& title, const std::string& message);

}  // namespace vesk::sdl
