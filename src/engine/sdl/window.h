#pragma once

#include <SDL.h>

#include "engine/sdl/sdl.h"

namespace vesk::sdl {

template <class T, void (*Free)(T*)>
struct Freeing {
  void operator()(T* resource) const { Free(resource); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freeing<T, Free>>;
using Surface = Owned<SDL_Surface, SDL_FreeSurface>;

// Keeps a part of SDL started; SDL counts its users.
class Subsystem {
 public:
  explicit Subsystem(Uint32 flag) : flag_(SDL_InitSubSystem(flag) == 0 ? flag : 0) {}
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;
  ~Subsystem() { SDL_QuitSubSystem(flag_); }

  explicit operator bool() const { return flag_ != 0; }

 private:
  Uint32 flag_;
};

class Window final : public Display {
 public:
  explicit Window(const WindowOptions& options);

  SDL_Window* handle() const { return window_.get(); }
  Size pointSize() const;  // on a dense display smaller than the size in pixels

  Size pixelSize() const override;
  std::unique_ptr<PictureLoad> startLoading(std::vector<std::filesystem::path> files) override;
  std::shared_ptr<Texture> createTexture(const Image& image) override;
  void reclaim() override;
  int beginFrame() override;
  void clear(const Rect& area) override;
  void setClip(const Rect& area) override;
  void drawTriangles(Texture* texture, Blend blend, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void beginStencilled(const Rect& area) override;
  void beginStencil() override;
  void endStencilled(StencilMode mode) override;
  Image readPixels() override;
  void present(std::span<const Rect> changed) override;
  bool savePng(const Image& image, const std::filesystem::path& file) const override;
  void setTextInput(std::optional<Rect> area) override;
  std::string clipboard() const override;
  void setClipboard(const std::string& text) override;

  std::shared_ptr<Texture> createBlankTexture(int width, int height);

 private:
  // How a frame comes to start on the picture of an earlier one.
  enum class Keeping {
    Single,  // the window has one buffer
    Aged,    // the window's buffers tell how old they are
    Areas,   // the window's back buffer is never swapped: each frame's areas are copied to it
    Copy,    // none of these: frames are drawn into a picture of their own
  };

  static Keeping howBuffersKeep(std::string_view driver);
  int bufferAge() const;
  void pushScratch();
  void target(SDL_Texture* texture);
  void fillClip(SDL_BlendMode mode, Color color);

  Subsystem video_{SDL_INIT_VIDEO};
  Owned<SDL_Window, SDL_DestroyWindow> window_;
  Owned<SDL_Renderer, SDL_DestroyRenderer> renderer_;
  SDL_GLContext context_ = nullptr;  // the renderer's
  Keeping keeping_ = Keeping::Copy;
  // The frame's picture, where the window keeps none.
  Owned<SDL_Texture, SDL_DestroyTexture> picture_;
  // Window-sized textures for stencilled drawing: two for each level of nesting.
  std::vector<Owned<SDL_Texture, SDL_DestroyTexture>> scratch_;
  std::size_t scratchInUse_ = 0;
  Size frameSize_;
  SDL_Rect clip_{};
};

}  // namespace vesk::sdl
