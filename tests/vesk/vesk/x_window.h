#pragma once

#include <SDL.h>

#include "engine/backend.h"

namespace vesk::test {

// What a window shows on its X server, as a player's screen would.
Image shownOnX(SDL_Window* window);

}  // namespace vesk::test
