#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/geometry.h"

// What the engine needs of a machine. engine/sdl supplies a real one, engine/headless.h one that
// shows and plays nothing. Positions here are in pixels from the top left.
namespace vesk {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;  // top row first, alpha not premultiplied

  Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class Texture {
 public:
  virtual ~Texture() = default;
  void update(int x, int y, const Image& patch) {
    stamp_ = nextStamp();
    write(x, y, patch);
  }
  // Writes where no picture has been drawn from yet, so those already drawn stay up to date.
  void fill(int x, int y, const Image& patch) { write(x, y, patch); }
  // Differs from that of any other texture, and from its own before each update: a picture drawn
  // with it is up to date while the stamp is the same.
  std::uint64_t stamp() const { return stamp_; }

 private:
  virtual void write(int x, int y, const Image& patch) = 0;
  static std::uint64_t nextStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
  }

  std::uint64_t stamp_ = nextStamp();
};

struct LoadedPicture {
  std::shared_ptr<Texture> texture;  // none when the file can't be read
  Size pixels;
};

// Picture files on their way to textures: read on other threads, handed over by pump().
class PictureLoad {
 public:
  virtual ~PictureLoad() = default;
  // Moves what has been read into the textures; true once all are done. Only the display's thread
  // may call these, and the reading waits for it.
  virtual bool pump() = 0;
  virtual bool isDone(std::size_t file) const = 0;
  // Pumps until the picture of that file is done, and gives it.
  virtual LoadedPicture take(std::size_t file) = 0;
  // Pumps until all are done and gives those not taken, one for each file, in their order.
  virtual std::vector<LoadedPicture> finish() = 0;
};

// Opaque covers what is below, so nothing is blended.
enum class Blend { Normal, Additive, Opaque };

struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

struct StencilMode {
  bool inverted = false;  // the stencil hides the content instead of showing it
  bool hardEdge = false;  // any pixel that is not fully clear counts as opaque
};

class Display {
 public:
  virtual ~Display() = default;

  virtual Size pixelSize() const = 0;
  virtual std::unique_ptr<PictureLoad> startLoading(std::vector<std::filesystem::path> files) = 0;
  // One for each PNG file, in their order.
  std::vector<LoadedPicture> loadPictures(std::vector<std::filesystem::path> files) {
    return startLoading(std::move(files))->finish();
  }
  virtual std::shared_ptr<Texture> createTexture(const Image& image) = 0;
  // Gives the room of textures that have gone back to the system.
  virtual void reclaim() {}

  // Starts a frame on the picture of an earlier one, which stands wherever nothing is drawn, and
  // gives how many frames old it is: 1 for the last one. 0 when that picture is lost, as after a
  // resize: then the whole frame must be drawn.
  virtual int beginFrame() = 0;
  virtual void clear(const Rect& area) = 0;  // to black
  virtual void setClip(const Rect& area) = 0;
  // No texture draws plain colour.
  virtual void drawTriangles(Texture* texture, Blend blend, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  // Draw the content after the first call and the stencil after the second; the third puts the
  // content on the frame through the stencil. They nest.
  virtual void beginStencilled(const Rect& area) = 0;
  virtual void beginStencil() = 0;
  virtual void endStencilled(StencilMode mode) = 0;
  // Of the frame last drawn.
  virtual Image readPixels() = 0;
  // Shows the frame; `changed` holds the areas drawn since the last one, outside which it is as
  // it was.
  virtual void present(std::span<const Rect> changed) = 0;
  virtual bool savePng(const Image& image, const std::filesystem::path& file) const = 0;

  // Turns typing on, with the area next to which an input method shows its candidates, or off.
  virtual void setTextInput(std::optional<Rect> area) = 0;
  virtual std::string clipboard() const = 0;
  virtual void setClipboard(const std::string& text) = 0;
};

// A font file. Its measures are fractions of the font size.
class Typeface {
 public:
  struct Bitmap {
    int left = 0;  // from the pen to the first column
    int top = 0;   // from the baseline up to the first row
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
  };

  virtual ~Typeface() = default;
  virtual bool open(const std::filesystem::path& file) = 0;
  virtual float ascent() const = 0;
  virtual float lineHeight() const = 0;
  virtual float advance(char32_t character) = 0;
  virtual bool has(char32_t character) const = 0;
  virtual Bitmap rasterise(char32_t character, int pixelSize) = 0;
};

class Speaker {
 public:
  static constexpr int kVoices = 24;
  struct Clip {
    virtual ~Clip() = default;
  };

  virtual ~Speaker() = default;
  // May be called from any thread. Gives nothing for a file that can't be read.
  virtual std::unique_ptr<Clip> decode(const std::filesystem::path& file) = 0;
  virtual void play(int voice, Clip& clip, bool loop) = 0;
  virtual bool isBusy(int voice) const = 0;
  virtual void setPaused(int voice, bool paused) = 0;
  virtual void stop(int voice) = 0;
  virtual void setEffectsVolume(float volume) = 0;

  virtual bool playMusic(const std::filesystem::path& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
};

struct Backend {
  Display& display;
  Typeface& typeface;
  Speaker& speaker;
};

}  // namespace vesk
