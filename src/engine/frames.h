#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/geometry.h"

namespace vesk {

class Display;
class Log;
class PictureLoad;
class SearchPaths;
class Texture;

// The pixels of a page of a sheet, or of a picture file. A page's may come only when one of its
// frames is first drawn.
class Pixels {
 public:
  explicit Pixels(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

  // None while they have not come: then they are asked for.
  Texture* texture() {
    if (!texture_ && ask_) ask_();
    return texture_.get();
  }
  bool isLoaded() const { return texture_ != nullptr; }

 private:
  friend class FrameCache;
  explicit Pixels(std::function<void()> ask) : ask_(std::move(ask)) {}

  std::shared_ptr<Texture> texture_;
  std::function<void()> ask_;  // none after a failure, so that a broken file is read once
};

// One picture of a sheet.
struct SpriteFrame {
  std::string name;
  std::shared_ptr<Pixels> pixels;
  Size size;              // in design units
  Rect content;           // the part of that size that has pixels; the clear rim is trimmed away
  Rect uv;                // those pixels in the texture, as fractions from its top left
  bool isOpaque = false;  // every pixel, so that it hides what is below

  // None when the picture can't be read.
  Texture* texture() const { return pixels ? pixels->texture() : nullptr; }
};

// The frames of the known sheets, by name. A frame stays at its address as long as the engine.
class FrameCache {
 public:
  FrameCache(Display& display, const SearchPaths& paths, const Log& log);
  ~FrameCache();

  // Makes the frames of those sheets known, and loads the pages that have no pixels, decoding
  // them side by side. A sheet or page that can't be read is logged as an error.
  void load(const std::vector<std::string>& sheets);
  // Makes the frames known at once, but leaves the pixels on disk until a frame is drawn.
  void add(const std::vector<std::string>& sheets);
  // Reads the pages of known sheets, and those that hold the given frames, side by side while the
  // game goes on; a later call waits for the earlier to be done.
  void prefetch(const std::vector<std::string>& sheets,
                const std::vector<std::string>& frames = {});
  // Lets a sheet's pixels go. Its frames stay known, and the next that is drawn reads them again.
  void release(const std::string& sheet);
  // Whether anything was let go since the last call.
  bool takeReleased() { return std::exchange(hasReleased_, false); }
  // Between frames: hands what prefetch() has read to the display. True while it has more to do.
  bool poll();
  // Reads the pages that a picture has asked for since the last call, side by side. True if there
  // were any, and the picture should be drawn again.
  bool loadAsked();

  const SpriteFrame* find(std::string_view name) const;
  // A picture file of its own, as one frame.
  const SpriteFrame* loadPicture(const std::string& file);

 private:
  struct Page {
    std::filesystem::path picture;
    std::shared_ptr<Pixels> pixels;
  };
  struct Fetch {
    std::vector<Page*> pages;  // none where it has been taken
    std::unique_ptr<PictureLoad> load;
  };

  static bool isWanting(const Page& page);
  bool isFetching(const Page& page) const;
  // What is being fetched is taken as soon as it is done; the rest is read at once.
  void loadNow(std::vector<Page*> pages);
  void takeFetched(std::size_t index);
  void give(Page& page, std::shared_ptr<Texture> texture);

  Display& display_;
  const SearchPaths& paths_;
  const Log& log_;
  std::deque<Page> pages_;
  std::map<std::string, std::vector<Page*>, std::less<>> sheets_;
  std::map<std::string, SpriteFrame, std::less<>> frames_;
  std::deque<std::vector<Page*>> wanted_;
  std::vector<Page*> asked_;
  bool hasReleased_ = false;
  std::optional<Fetch> fetching_;
};

}  // namespace vesk
