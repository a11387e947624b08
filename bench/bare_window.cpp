// The floors: what SDL and OpenGL cost with no game on them.
#include <random>

#include "probe.h"

namespace vesk::bench {
namespace {

constexpr int kSprites = 500;
constexpr int kSpriteSide = 48;

SDL_Texture* noise(SDL_Renderer* renderer, int width, int height, SDL_BlendMode mode) {
  std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
  // The default seed gives the same pixels in each run. Alpha is random too, so the blended sprite
  // really mixes with what lies under it.
  std::ranges::generate(pixels, std::mt19937());
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture, mode);
  return texture;
}

void present(SDL_Renderer* renderer) {
  SDL_RenderPresent(renderer);
  awaitPixels();
}

double drawSprites(SDL_Renderer* renderer) {
  SDL_Texture* background = noise(renderer, kWidth, kHeight, SDL_BLENDMODE_NONE);
  SDL_Texture* sprite = noise(renderer, kSpriteSide, kSpriteSide, SDL_BLENDMODE_BLEND);
  std::minstd_rand random;
  return slowFrame([&] {
    SDL_RenderCopy(renderer, background, nullptr, nullptr);
    for (int i = 0; i < kSprites; ++i) {
      // The remainder keeps the whole sprite inside the window: x runs from 0 to 591 and y from 0
      // to 911.
      const SDL_Rect area{static_cast<int>(random() % (kWidth - kSpriteSide)),
                          static_cast<int>(random() % (kHeight - kSpriteSide)), kSpriteSide,
                          kSpriteSide};
      SDL_RenderCopy(renderer, sprite, nullptr, &area);
    }
    present(renderer);
  });
}

}  // namespace
}  // namespace vesk::bench

int main() {
  using namespace vesk::bench;
  // Both hints come first: SDL reads the batching one as it creates the renderer, and the scale
  // quality as it creates a texture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    std::fprintf(stderr, "no OpenGL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderClear(renderer);
  present(renderer);
  // A reading of the shared clock, not a duration: the parent subtracts the moment before it
  // spawned this process. Memory is read before the textures exist, so this floor leaves them out.
  report("start", milliseconds());
  report("memory", peakMebibytes());
  report("frame", drawSprites(renderer));
  SDL_Quit();
}
