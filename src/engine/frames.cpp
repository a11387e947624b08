#include "engine/frames.h"

#include "base/log.h"
#include "base/parallel.h"
#include "base/search_paths.h"
#include "engine/backend.h"
#include "engine/plist.h"

namespace vesk {
namespace {

struct Sheet {
  std::vector<SpriteFrame> frames;
  std::filesystem::path picture;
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

std::optional<Sheet> readSheet(const std::filesystem::path& name, const SearchPaths& paths) {
  const auto file = paths.find(name);
  const auto plist = file ? Plist::read(*file) : std::nullopt;
  if (!plist) return std::nullopt;
  const Plist& metadata = (*plist)["metadata"];
  const std::vector<float> size = metadata["size"].numbers();
  // Through the search paths again: an update may bring one of the two files alone.
  const auto picture = paths.find(name.parent_path() / metadata["textureFileName"].text);
  if (!picture || size.size() != 2) return std::nullopt;

  Sheet sheet{.picture = *picture};
  for (const auto& [frameName, entry] : (*plist)["frames"].entries) {
    auto frame = readFrame(frameName, entry, {size[0], size[1]});
    if (!frame) return std::nullopt;
    sheet.frames.push_back(std::move(*frame));
  }
  return sheet;
}

}  // namespace

void FrameCache::load(const std::vector<std::string>& sheets) {
  std::vector<std::string> names = sheets;
  std::erase_if(names, [&](const auto& name) { return std::ranges::count(loaded_, name) > 0; });
  std::vector<std::optional<Sheet>> read(names.size());
  parallelFor(names.size(), [&](std::size_t i) { read[i] = readSheet(names[i], paths_); });
  std::vector<std::filesystem::path> files;
  files.reserve(read.size());
  for (const auto& sheet : read) files.push_back(sheet ? sheet->picture : "");
  const std::vector<LoadedPicture> pictures = display_.loadPictures(files);

  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!read[i] || !pictures[i].texture) {
      log_.error("can't load the sheet {}", names[i]);
      continue;
    }
    for (SpriteFrame& frame : read[i]->frames) {
      frame.texture = pictures[i].texture;
      frames_[frame.name] = frame;
    }
    loaded_.push_back(names[i]);
  }
}

const SpriteFrame* FrameCache::find(std::string_view name) const {
  const auto frame = frames_.find(name);
  return frame == frames_.end() ? nullptr : &frame->second;
}

const SpriteFrame* FrameCache::loadPicture(const std::string& file) {
  if (const SpriteFrame* known = find(file)) return known;
  const auto path = paths_.find(file);
  if (!path) return nullptr;
  auto [texture, size] = display_.loadPictures({&*path, 1}).front();
  if (!texture) return nullptr;
  return &(frames_[file] = {file, std::move(texture), size, {{}, size}, {{}, {1, 1}}});
}

}  // namespace vesk
