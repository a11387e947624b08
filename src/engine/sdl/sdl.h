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

struct FatalError {
  std::string title;
  std::string message;
  std::string button;  // the word on the button that closes it
  std::filesystem::path font;
};

// Tells the player why the game can't go on, where there is a desktop to tell it on, and waits
// until the player closes it. Drawn in the game's font; SDL's own box, whose fonts may lack the
// language's characters, only where that font or a window can't be had.
void showFatalError(const FatalError& error);

}  // namespace vesk::sdl
