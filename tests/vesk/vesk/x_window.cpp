// Apart from the tests, whose names X's header would take.
#include "x_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <stdexcept>

namespace vesk::test {

// Asks the X server for the window's contents instead of reading SDL's renderer, so the image
// shows what has really arrived on the screen. Throws if the window is not X's or no picture comes
// back.
Image shownOnX(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of info, so it must be filled in before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    throw std::runtime_error("not a window of X");
  }
  // Through the library that SDL has loaded, so that the tests need no X library of their own.
  using GetImage =
      XImage* (*)(::Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
  using DestroyImage = int (*)(XImage*);
  using Sync = int (*)(::Display*, Bool);
  // RTLD_NOLOAD loads nothing: it gives a handle only if the library is already in the process.
  void* const x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) throw std::runtime_error("X's library is not loaded");
  const auto sync = reinterpret_cast<Sync>(dlsym(x11, "XSync"));
  const auto getImage = reinterpret_cast<GetImage>(dlsym(x11, "XGetImage"));
  const auto destroyImage = reinterpret_cast<DestroyImage>(dlsym(x11, "XDestroyImage"));
  // First SDL hands over its pending drawing, then XSync waits until the server has carried it
  // out. Otherwise the picture could lack the last frame.
  SDL_RenderFlush(SDL_GetRenderer(window));
  sync(info.info.x11.display, False);
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  XImage* const shown = getImage(info.info.x11.display, info.info.x11.window, 0, 0, width, height,
                                 AllPlanes, ZPixmap);
  if (!shown) throw std::runtime_error("X gave no picture of the window");
  Image image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows start bytes_per_line apart, which may be more than 4 bytes times the width.
      const auto* pixel = reinterpret_cast<const std::uint8_t*>(shown->data) +
                          static_cast<std::ptrdiff_t>(y) * shown->bytes_per_line + 4 * x;
      // The bytes lie as blue, green, red; the fourth is ignored and the pixel made opaque.
      image.pixels.push_back({pixel[2], pixel[1], pixel[0], 255});
    }
  }
  // Frees the pixel data too, so it must come after the copying.
  destroyImage(shown);
  return image;
}

}  // namespace vesk::test
