#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace vesk {

class Display;
class Log;
class SearchPaths;
class Texture;

// One picture of a sheet.
struct SpriteFrame {
  std::string name;
  std::shared_ptr<Texture> texture;
  Size size;     // in design units
  Rect content;  // the part of that size that has pixels; the clear rim is trimmed away
  Rect uv;       // those pixels in the texture, as fractions from its top left
};

// The frames of the loaded sheets, by name. A frame stays at its address as long as the engine.
class FrameCache {
 public:
  FrameCache(Display& display, const SearchPaths& paths, const Log& log)
      : display_(display), paths_(paths), log_(log) {}

  // Loads those of the `.plist` sheets that are not loaded yet, decoding them in parallel. One that
  // can't be read is logged as an error.
  void load(const std::vector<std::string>& sheets);
  const SpriteFrame* find(std::string_view name) const;
  // A picture file of its own, as one frame.
  const SpriteFrame* loadPicture(const std::string& file);

 private:
  Display& display_;
  const SearchPaths& paths_;
  const Log& log_;
  std::vector<std::string> loaded_;
  std::map<std::string, SpriteFrame, std::less<>> frames_;
};

}  // namespace vesk
