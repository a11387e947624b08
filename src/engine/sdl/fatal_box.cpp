/*
 * Shows the player one error in a window with a single button and blocks until it is dismissed.
 * showFatalError first tries showOwnBox, which acquires video, TrueType, two fonts, a window and a
 * renderer in that order. If any of these fails it returns false, and SDL's own message box takes
 * over. The texts become textures once, before the event loop, and after that an event either
 * closes the box or leads to a full redraw. All state is local to the call, and the order of the
 * locals matters, because they are released in reverse.
 */
#include <SDL_ttf.h>

#include <algorithm>

#include "base/text.h"
#include "engine/sdl/window.h"

namespace vesk::sdl {
namespace {

// Narrow enough for a screen 640 pixels wide.
constexpr int kWidest = 560;
// The unit of the layout: the panel is inset by half of it and the text by two of it.
constexpr int kMargin = 24;
constexpr int kTitleSize = 22;
constexpr int kTextSize = 17;
constexpr int kButtonHeight = 40;
constexpr int kChamfer = 12;

// The console's colours, as art/shared/palette.txt names them.
constexpr SDL_Color kSpace{0x07, 0x10, 0x22, 255};
constexpr SDL_Color kNavy{0x0b, 0x1a, 0x33, 255};
constexpr SDL_Color kGlass{0x12, 0x2b, 0x4d, 255};
constexpr SDL_Color kSlate{0x1f, 0x41, 0x6b, 255};
constexpr SDL_Color kCyan{0x35, 0xd3, 0xf5, 255};
constexpr SDL_Color kCyanDark{0x0d, 0x64, 0x88, 255};
constexpr SDL_Color kGold{0xf7, 0xb9, 0x3e, 255};
constexpr SDL_Color kWhite{0xf2, 0xfb, 0xff, 255};

using Font = Owned<TTF_Font, TTF_CloseFont>;
using Texture = Owned<SDL_Texture, SDL_DestroyTexture>;

// Pairs one TTF_Quit with one successful TTF_Init. SDL_ttf counts these calls, so a copy, which
// would quit twice, is ruled out.
class TrueTypeUser {
 public:
  TrueTypeUser() : isStarted_(TTF_Init() == 0) {}
  TrueTypeUser(const TrueTypeUser&) = delete;
  TrueTypeUser& operator=(const TrueTypeUser&) = delete;
  ~TrueTypeUser() {
    if (isStarted_) TTF_Quit();
  }
  explicit operator bool() const { return isStarted_; }

 private:
  bool isStarted_;
};

// The lines of `text` that fit `width` pixels in `font`.
std::vector<std::string> wrap(TTF_Font* font, const std::string& text, int width) {
  const std::u32string characters = decodeUtf8(text);
  const auto advance = [font](char32_t character) {
    // Stays zero, and so takes no width, if the font can't be asked about the character.
    int pixels = 0;
    TTF_GlyphMetrics32(font, character, nullptr, nullptr, nullptr, nullptr, &pixels);
    return static_cast<float>(pixels);
  };
  std::vector<std::string> lines;
  for (const TextLine& line : breakLines(characters, advance, static_cast<float>(width))) {
    // A line holds positions in the decoded characters, not in bytes, so its slice is encoded
    // again.
    lines.push_back(encodeUtf8({characters.data() + line.begin, line.end - line.begin}));
  }
  return lines;
}

struct Text {
  Texture picture;
  SDL_Rect area;
};

// Empty where a line is blank.
Text draw(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color) {
  const Surface surface(TTF_RenderUTF8_Blended(font, text.c_str(), color));
  if (!surface) return {};
  // The size is kept from the surface, which goes at the end of this function, while the texture
  // lives on.
  return {Texture(SDL_CreateTextureFromSurface(renderer, surface.get())),
          {0, 0, surface->w, surface->h}};
}

// A panel with cut corners, lit from above, and its light line.
void drawPanel(SDL_Renderer* renderer, const SDL_Rect& area, int chamfer, SDL_Color top,
               SDL_Color bottom, SDL_Color line) {
  // The last pixel inside the area: at x 12 and 536 wide, the right edge is 547.
  const float left = area.x, right = area.x + area.w - 1.f;
  const float high = area.y, low = area.y + area.h - 1.f;
  const float cut = chamfer;
  // Clockwise from the top left. The fill below relies on the shape being convex.
  const SDL_FPoint corners[] = {{left + cut, high}, {right - cut, high}, {right, high + cut},
                                {right, low - cut}, {right - cut, low},  {left + cut, low},
                                {left, low - cut},  {left, high + cut}};
  std::vector<SDL_Vertex> vertices;
  for (const SDL_FPoint& corner : corners) {
    // Runs from 0 at the top to 1 at the bottom, and SDL blends the corner colours in between. The
    // floor of 1 avoids dividing by zero in an area one pixel high.
    const float share = (corner.y - high) / std::max(low - high, 1.f);
    const auto mix = [share](Uint8 from, Uint8 to) {
      // The difference is taken as an int, so it may be negative: from 43 to 26 at a share of 0.5
      // gives 34.
      return static_cast<Uint8>(from + (to - from) * share);
    };
    vertices.push_back(
        {corner, {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255}, {}});
  }
  std::vector<int> indices;
  for (int corner = 1; corner + 1 < static_cast<int>(vertices.size()); ++corner) {
    // A fan around corner 0: (0,1,2), (0,2,3) and so on up to (0,6,7), six triangles for eight
    // corners.
    indices.insert(indices.end(), {0, corner, corner + 1});
  }
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
  SDL_Point outline[std::size(corners) + 1];
  for (std::size_t at = 0; at <= std::size(corners); ++at) {
    // The ninth point wraps round to the first, which closes the outline.
    const SDL_FPoint& corner = corners[at % std::size(corners)];
    outline[at] = {static_cast<int>(corner.x), static_cast<int>(corner.y)};
  }
  SDL_SetRenderDrawColor(renderer, line.r, line.g, line.b, line.a);
  SDL_RenderDrawLines(renderer, outline, static_cast<int>(std::size(outline)));
}

bool contains(const SDL_Rect& area, int x, int y) {
  const SDL_Point point{x, y};
  // The right and lower edges are outside: a button at x 220 and 120 wide takes 220 to 339.
  return SDL_PointInRect(&point, &area);
}

// The box in a window of the game's own; false where there is no window or no font to show it.
bool showOwnBox(const FatalError& error) {
  const Subsystem video(SDL_INIT_VIDEO);
  if (!video) return false;
  // These draw nowhere, so the box would wait for a press that can never come.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") return false;
  // Declared before the fonts, so that they are closed before TTF_Quit.
  const TrueTypeUser trueType;
  if (!trueType) return false;
  const Font titleFont(TTF_OpenFont(error.font.c_str(), kTitleSize));
  const Font textFont(TTF_OpenFont(error.font.c_str(), kTextSize));
  if (!titleFont || !textFont) return false;

  // These values stand if the display's bounds can't be had.
  SDL_Rect desktop{0, 0, 640, 480};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const int width = std::min(kWidest, desktop.w - 2 * kMargin);
  // Two margins on each side: a width of 560 leaves 464 for the text.
  const int textWidth = width - 4 * kMargin;
  const int lineHeight = TTF_FontLineSkip(textFont.get());
  const std::vector<std::string> lines = wrap(textFont.get(), error.message, textWidth);
  const int titleHeight = TTF_FontLineSkip(titleFont.get());
  // With a title 26 high and three lines of 20, the text starts at 86, the button at 170, and the
  // window is 258 high.
  const int textTop = 2 * kMargin + titleHeight + kMargin / 2;
  const int buttonTop = textTop + static_cast<int>(lines.size()) * lineHeight + kMargin;
  const int height = std::min(buttonTop + kButtonHeight + 2 * kMargin, desktop.h);

  const Owned<SDL_Window, SDL_DestroyWindow> window(
      SDL_CreateWindow(error.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, SDL_WINDOW_HIDDEN));
  if (!window) return false;
  // Drawn by the processor, since the error may well be that OpenGL can't be had.
  const Owned<SDL_Renderer, SDL_DestroyRenderer> renderer(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) return false;

  SDL_Renderer* const paint = renderer.get();
  // The texts are declared after the renderer, because their textures must be destroyed before it
  // is.
  Text title = draw(paint, titleFont.get(), error.title, kGold);
  std::vector<Text> shown;
  for (const std::string& line : lines) shown.push_back(draw(paint, textFont.get(), line, kWhite));
  Text label = draw(paint, textFont.get(), error.button, kWhite);
  // A label 50 wide gets the minimum of 120, one 100 wide gets 148.
  const int buttonWidth = std::max(120, label.area.w + 2 * kMargin);
  const SDL_Rect button{(width - buttonWidth) / 2, buttonTop, buttonWidth, kButtonHeight};

  bool isPressed = false;
  bool isOver = false;
  const auto redraw = [&] {
    SDL_SetRenderDrawColor(paint, kSpace.r, kSpace.g, kSpace.b, 255);
    SDL_RenderClear(paint);
    drawPanel(paint, {kMargin / 2, kMargin / 2, width - kMargin, height - kMargin}, kChamfer,
              kGlass, kNavy, kCyanDark);
    title.area.x = 2 * kMargin;
    title.area.y = 2 * kMargin - kMargin / 2;
    SDL_RenderCopy(paint, title.picture.get(), nullptr, &title.area);
    SDL_SetRenderDrawColor(paint, kCyan.r, kCyan.g, kCyan.b, 255);
    SDL_RenderDrawLine(paint, 2 * kMargin, textTop - kMargin / 2, width - 2 * kMargin,
                       textTop - kMargin / 2);
    for (std::size_t at = 0; at < shown.size(); ++at) {
      shown[at].area.x = 2 * kMargin;
      // A blank line has no picture but keeps its index, so the lines after it still move down.
      shown[at].area.y = textTop + static_cast<int>(at) * lineHeight;
      SDL_RenderCopy(paint, shown[at].picture.get(), nullptr, &shown[at].area);
    }
    // Pressed, the button is dark above and lighter below, which makes it look sunken. The outline
    // alone tells whether the mouse is over it.
    drawPanel(paint, button, 6, isPressed ? kNavy : kSlate, isPressed ? kSlate : kGlass,
              isOver ? kCyan : kCyanDark);
    label.area.x = button.x + (button.w - label.area.w) / 2;
    label.area.y = button.y + (button.h - label.area.h) / 2;
    SDL_RenderCopy(paint, label.picture.get(), nullptr, &label.area);
    SDL_RenderPresent(paint);
  };

  SDL_ShowWindow(window.get());
  SDL_RaiseWindow(window.get());
  redraw();
  const Uint32 id = SDL_GetWindowID(window.get());
  // True means that the box was shown, however it ended, so the caller doesn't show a second one.
  // That holds for a failing SDL_WaitEvent too.
  for (SDL_Event event; SDL_WaitEvent(&event);) {
    switch (event.type) {
      case SDL_QUIT:
        return true;
      case SDL_WINDOWEVENT:
        if (event.window.windowID == id && event.window.event == SDL_WINDOWEVENT_CLOSE) {
          return true;
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_RETURN ||
            event.key.keysym.sym == SDLK_KP_ENTER) {
          return true;
        }
        break;
      case SDL_MOUSEMOTION:
        // The window doesn't ask for high DPI, so the mouse and the drawing share one set of
        // coordinates.
        isOver = contains(button, event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A click must begin and end on the button. Sliding off keeps isPressed, so the player may
        // slide back, but letting go elsewhere drops the press.
        isPressed = event.button.button == SDL_BUTTON_LEFT &&
                    contains(button, event.button.x, event.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (isPressed && contains(button, event.button.x, event.button.y)) return true;
        isPressed = false;
        break;
      default:
        break;
    }
    // Also repaints after window events, such as being uncovered.
    redraw();
  }
  return true;
}

}  // namespace

void showFatalError(const FatalError& error) {
  if (showOwnBox(error)) return;
  // The box is as wide as its longest line, which must fit a small screen.
  constexpr int kColumns = 48;
  const std::string wrapped = wrapText(error.message, kColumns);
  // SDL allows this call even when its video has not been started, so it works after any of the
  // failures above.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, error.title.c_str(), wrapped.c_str(), nullptr);
}

}  // namespace vesk::sdl
