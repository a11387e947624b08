#include "engine/sdl/window.h"

#include <SDL_image.h>
#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>
#endif

#include <stdexcept>

namespace vesk::sdl {
namespace {

constexpr int kRoomForTitleBar = 48;

struct SdlTexture : Texture {
  Owned<SDL_Texture, SDL_DestroyTexture> handle;

  void write(int x, int y, const Image& patch) override {
    const SDL_Rect area{x, y, patch.width, patch.height};
    SDL_UpdateTexture(handle.get(), &area, patch.pixels.data(), patch.width * 4);
  }
};

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

SDL_Rect toSdl(const Rect& area) {
  return {static_cast<int>(area.minX()), static_cast<int>(area.minY()),
          static_cast<int>(area.size.width), static_cast<int>(area.size.height)};
}

// The same two factors for the colour and the alpha.
SDL_BlendMode mixing(SDL_BlendFactor source, SDL_BlendFactor destination) {
  return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source,
                                    destination, SDL_BLENDOPERATION_ADD);
}

// What the graphics driver holds in its globals would count as leaked once it is unloaded.
void keepDriverLoadedForLeakCheck() {
#ifdef __SANITIZE_ADDRESS__
  dl_iterate_phdr(
      [](dl_phdr_info* library, std::size_t, void*) {
        dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

Size largestThatFits(Size shape) {
  SDL_Rect desktop{};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return shape;
  const float scale = std::min(static_cast<float>(desktop.w) / shape.width,
                               static_cast<float>(desktop.h - kRoomForTitleBar) / shape.height);
  // Even, so that a shape of 2:3 comes out exact.
  const float width = 2 * std::floor(shape.width * scale / 2);
  return {width, std::round(width * shape.height / shape.width)};
}

// GLX, called through the addresses that SDL gives, so that the game needs no X11 library of its
// own.
constexpr int kGlxBackBufferAge = 0x20F4;
using GlxDisplay = void* (*)();
using GlxDrawable = unsigned long (*)();
using GlxExtensions = const char* (*)(void*, int);
using GlxQuery = void (*)(void*, unsigned long, int, unsigned int*);
using GlxCopyArea = void (*)(void*, unsigned long, int, int, int, int);

template <class Function>
Function glx(const char* name) {
  return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

}  // namespace

Window::Keeping Window::howBuffersKeep(std::string_view driver) {
  // SDL draws offscreen into a pbuffer, which has a single buffer that presenting leaves as it is.
  if (driver == "offscreen") return Keeping::Single;
  if (driver != "x11" || SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
    return Keeping::Copy;
  }
  const auto display = glx<GlxDisplay>("glXGetCurrentDisplay");
  const auto extensions = glx<GlxExtensions>("glXQueryExtensionsString");
  if (!display || !extensions || !glx<GlxDrawable>("glXGetCurrentDrawable") ||
      !glx<GlxQuery>("glXQueryDrawable") || !display()) {
    return Keeping::Copy;
  }
  // Asked without the extension, the server would answer with an error that ends the program.
  const std::string_view names = extensions(display(), 0) ? extensions(display(), 0) : "";
  if (names.find("GLX_EXT_buffer_age") != std::string_view::npos) return Keeping::Aged;
  // A swap would hand over the whole window; without a graphics card that costs more than
  // drawing a small change.
  if (names.find("GLX_MESA_copy_sub_buffer") != std::string_view::npos &&
      glx<GlxCopyArea>("glXCopySubBufferMESA")) {
    return Keeping::Areas;
  }
  return Keeping::Copy;
}

int Window::bufferAge() const {
  unsigned int age = 0;
  glx<GlxQuery>("glXQueryDrawable")(glx<GlxDisplay>("glXGetCurrentDisplay")(),
                                    glx<GlxDrawable>("glXGetCurrentDrawable")(), kGlxBackBufferAge,
                                    &age);
  return static_cast<int>(age);
}

std::unique_ptr<Display> openWindow(const WindowOptions& options) {
  if (options.offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  return std::make_unique<Window>(options);
}

Window::Window(const WindowOptions& options) {
  if (!video_) fail("can't reach a display");
  // Left to itself SDL falls back on drawing to nowhere, and the player would see no game.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    throw std::runtime_error("can't reach a display");
  }
  const SDL_Rect area = toSdl({{}, options.size ? *options.size : largestThatFits(options.shape)});
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  window_.reset(SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, area.w, area.h,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) fail("can't open a window");
  SDL_SetWindowMinimumSize(window_.get(), std::min(area.w, 200), std::min(area.h, 300));
  // Stencils need custom blend modes, which SDL's software renderer lacks.
  const Uint32 vsync = driver == "offscreen" ? 0 : SDL_RENDERER_PRESENTVSYNC;
  renderer_.reset(SDL_CreateRenderer(
      window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync));
  if (!renderer_) fail("can't start OpenGL");
  context_ = SDL_GL_GetCurrentContext();
  SDL_StopTextInput();
  keepDriverLoadedForLeakCheck();
  keeping_ = options.copiesFrames ? Keeping::Copy : howBuffersKeep(driver);
}

Size Window::pointSize() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  return {width, height};
}

Size Window::pixelSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_.get(), &width, &height);
  return {width, height};
}

std::shared_ptr<Texture> Window::createBlankTexture(int width, int height) {
  auto texture = std::make_shared<SdlTexture>();
  texture->handle.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, width, height));
  return texture->handle ? texture : nullptr;
}

std::shared_ptr<Texture> Window::createTexture(const Image& image) {
  auto texture = createBlankTexture(image.width, image.height);
  if (texture) texture->update(0, 0, image);
  return texture;
}

int Window::beginFrame() {
  const Size size = pixelSize();
  const bool isLost = size != frameSize_;
  if (isLost) {
    scratch_.clear();
    picture_.reset();
    frameSize_ = size;
    // Only a swap tells the driver that the window has a new size; this frame is shown whole.
    if (keeping_ == Keeping::Areas) SDL_RenderPresent(renderer_.get());
  }
  if (keeping_ != Keeping::Copy) {
    target(nullptr);
    if (isLost) return 0;
    return keeping_ == Keeping::Aged ? bufferAge() : 1;
  }
  // A picture of its own, which present() copies to the window whole: dearer than a buffer that
  // keeps its pixels, but cheaper than drawing the frame whole.
  const bool isNew = !picture_;
  if (isNew) {
    picture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                     SDL_TEXTUREACCESS_TARGET, static_cast<int>(size.width),
                                     static_cast<int>(size.height)));
  }
  target(picture_.get());
  return isNew || !picture_ ? 0 : 1;
}

void Window::clear(const Rect& area) {
  setClip(area);
  fillClip(SDL_BLENDMODE_NONE, {0, 0, 0, 255});
}

void Window::setClip(const Rect& area) {
  clip_ = toSdl(area);
  SDL_RenderSetClipRect(renderer_.get(), &clip_);
}

void Window::drawTriangles(Texture* texture, Blend blend, std::span<const Vertex> vertices,
                           std::span<const int> indices) {
  SDL_Texture* handle = texture ? static_cast<SdlTexture*>(texture)->handle.get() : nullptr;
  const SDL_BlendMode mode = blend == Blend::Additive ? SDL_BLENDMODE_ADD
                             : blend == Blend::Opaque ? SDL_BLENDMODE_NONE
                                                      : SDL_BLENDMODE_BLEND;
  if (handle) {
    SDL_SetTextureBlendMode(handle, mode);
  } else {
    // Without a graphics card, blending a screen's worth of pixels is dear.
    const bool isSolid =
        blend == Blend::Normal &&
        std::ranges::all_of(vertices, [](const Vertex& vertex) { return vertex.color.a == 255; });
    SDL_SetRenderDrawBlendMode(renderer_.get(), isSolid ? SDL_BLENDMODE_NONE : mode);
  }
  const Vertex& first = vertices.front();
  SDL_RenderGeometryRaw(renderer_.get(), handle, &first.position.x, sizeof(Vertex),
                        reinterpret_cast<const SDL_Color*>(&first.color), sizeof(Vertex),
                        &first.uv.x, sizeof(Vertex), static_cast<int>(vertices.size()),
                        indices.data(), static_cast<int>(indices.size()), sizeof(int));
}

void Window::target(SDL_Texture* texture) {
  SDL_SetRenderTarget(renderer_.get(), texture);
  // SDL would keep an unchanged clip as it is, though the window's runs upside down to a texture's.
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  SDL_RenderSetClipRect(renderer_.get(), &clip_);
}

void Window::fillClip(SDL_BlendMode mode, Color color) {
  SDL_SetRenderDrawBlendMode(renderer_.get(), mode);
  SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_.get(), &clip_);
}

void Window::pushScratch() {
  if (scratchInUse_ == scratch_.size()) {
    const SDL_Rect whole = toSdl({{}, frameSize_});
    scratch_.emplace_back(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, whole.w, whole.h));
  }
  target(scratch_[scratchInUse_++].get());
  fillClip(SDL_BLENDMODE_NONE, {0, 0, 0, 0});
}

void Window::beginStencilled(const Rect& area) {
  setClip(area);
  pushScratch();
}

void Window::beginStencil() {
  pushScratch();
}

void Window::endStencilled(StencilMode mode) {
  SDL_Texture* stencil = scratch_[--scratchInUse_].get();
  SDL_Texture* content = scratch_[--scratchInUse_].get();
  if (mode.hardEdge) {
    // Each pass doubles the alpha, so eight take the faintest to full.
    for (int pass = 0; pass < 8; ++pass) {
      fillClip(mixing(SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE), {});
    }
  }
  const auto lay = [&](SDL_Texture* from, SDL_Texture* onto, SDL_BlendMode blend) {
    target(onto);
    SDL_SetTextureBlendMode(from, blend);
    SDL_RenderCopy(renderer_.get(), from, &clip_, &clip_);
  };
  lay(stencil, content,
      mixing(SDL_BLENDFACTOR_ZERO,
             mode.inverted ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : SDL_BLENDFACTOR_SRC_ALPHA));
  // What was drawn on a clear ground has its alpha multiplied in already.
  lay(content, scratchInUse_ > 0 ? scratch_[scratchInUse_ - 1].get() : picture_.get(),
      mixing(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA));
}

Image Window::readPixels() {
  target(picture_.get());
  const SDL_Rect whole = toSdl({{}, frameSize_});
  Image image{whole.w, whole.h, std::vector<Color>(static_cast<std::size_t>(whole.w) * whole.h)};
  SDL_RenderReadPixels(renderer_.get(), &whole, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                       whole.w * 4);
  for (Color& pixel : image.pixels) pixel.a = 255;
  return image;
}

void Window::present(std::span<const Rect> changed) {
  if (keeping_ == Keeping::Areas) {
    SDL_RenderFlush(renderer_.get());
    SDL_GL_MakeCurrent(window_.get(), context_);
    const auto copy = glx<GlxCopyArea>("glXCopySubBufferMESA");
    void* const display = glx<GlxDisplay>("glXGetCurrentDisplay")();
    const unsigned long drawable = glx<GlxDrawable>("glXGetCurrentDrawable")();
    for (const Rect& area : changed) {
      // Counted from the window's lower edge.
      const SDL_Rect pixels = toSdl(area);
      copy(display, drawable, pixels.x, static_cast<int>(frameSize_.height) - pixels.y - pixels.h,
           pixels.w, pixels.h);
    }
    return;
  }
  if (picture_) {
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_.get(), picture_.get(), nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_.get());
  // A pbuffer is never shown, so nothing else would wait for its pixels: the driver could then
  // drop a frame unfilled once the next one clears it, and time and load would leave it out.
  if (keeping_ == Keeping::Single)
    reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))();
}

bool Window::savePng(const Image& image, const std::filesystem::path& file) const {
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Color*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_RGBA32));
  return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

void Window::setTextInput(std::optional<Rect> area) {
  if (!area) return SDL_StopTextInput();
  const float points = pointSize().width / pixelSize().width;
  const SDL_Rect box = toSdl(Transform{.a = points, .d = points}.apply(*area));
  SDL_SetTextInputRect(&box);
  SDL_StartTextInput();
}

std::string Window::clipboard() const {
  const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Window::setClipboard(const std::string& text) {
  SDL_SetClipboardText(text.c_str());
}

}  // namespace vesk::sdl

#ifdef __SANITIZE_ADDRESS__
// D-Bus, which SDL starts with X11, keeps a block of its own after a connection that failed.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so";
}
#endif
