#include "engine/frames.h"

#include <future>

#include "base/log.h"
#include "base/search_paths.h"
#include "engine/backend.h"
#include "engine/plist.h"

namespace vesk {
namespace {

struct Sheet {
  std::vector<SpriteFrame> frames;
  Image image;
};

std::optional<SpriteFrame> readFrame(const std::string& name, const Plist& entry, Size sheet) {
  const std::vector<float> at = entry["frame"].numbers();
  const std::vector<float> kept = entry["sourceColorRect"].numbers();
  const std::vector<float> whole = entry["sourceSize"].numbers();
  const float scale = entry["scale"].number(1);
  if (at.size() != 4 || kept.size() != 4 || whole.size() != 2 || scale <= 0) return std::nullopt;
  return SpriteFrame{
      .name = name,
      .size = {whole[0] / scale, whole[1] / scale},
      .content = {Vec2{kept[0], whole[1] - kept[1] - kept[3]} / scale,
                  {kept[2] / scale, kept[3] / scale}},
      .uv = {{at[0] / sheet.width, at[1] / sheet.height},
             {at[2] / sheet.width, at[3] / sheet.height}},
  };
}

std::optional<Sheet> readSheet(const std::filesystem::path& name, const SearchPaths& paths,
                               const Display& display) {
  const auto file = paths.find(name);
  const auto plist = file ? Plist::read(*file) : std::nullopt;
  if (!plist) return std::nullopt;
  const Plist& metadata = (*plist)["metadata"];
  const std::vector<float> size = metadata["size"].numbers();
  // Through the search paths again: an update may bring one of the two files alone.
  const auto picture = paths.find(name.parent_path() / metadata["textureFileName"].text);
  auto image = picture ? display.decode(*picture) : std::nullopt;
  if (!image || size.size() != 2) return std::nullopt;

  Sheet sheet{.image = std::move(*image)};
  for (const auto& [frameName, entry] : (*plist)["frames"].entries) {
    auto frame = readFrame(frameName, entry, {size[0], size[1]});
    if (!frame) return std::nullopt;
    sheet.frames.push_back(std::move(*frame));
  }
  return sheet;
}

}  // namespace

void FrameCache::load(const std::vector<std::string>& sheets) {
  std::vector<std::pair<std::string, std::future<std::optional<Sheet>>>> jobs;
  for (const std::string& name : sheets) {
    if (std::ranges::count(loaded_, name) > 0) continue;
    jobs.emplace_back(name, std::async(std::launch::async,
                                       [this, name] { return readSheet(name, paths_, display_); }));
  }
  for (auto& [name, job] : jobs) {
    auto sheet = job.get();
    const auto texture = sheet ? display_.createTexture(sheet->image) : nullptr;
    if (!texture) {
      log_.error("can't load the sheet {}", name);
      continue;
    }
    for (SpriteFrame& frame : sheet->frames) {
      frame.texture = texture;
      frames_[frame.name] = frame;
    }
    loaded_.push_back(name);
  }
}

const SpriteFrame* FrameCache::find(std::string_view name) const {
  const auto frame = frames_.find(name);
  return frame == frames_.end() ? nullptr : &frame->second;
}

const SpriteFrame* FrameCache::loadPicture(const std::string& file) {
  if (const SpriteFrame* known = find(file)) return known;
  const auto path = paths_.find(file);
  const auto image = path ? display_.decode(*path) : std::nullopt;
  auto texture = image ? display_.createTexture(*image) : nullptr;
  if (!texture) return nullptr;
  const Size size{image->width, image->height};
  return &(frames_[file] = {file, std::move(texture), size, {{}, size}, {{}, {1, 1}}});
}

}  // namespace vesk
