#include "engine/headless.h"

#include "base/files.h"

namespace vesk {

std::vector<LoadedPicture> BlindDisplay::loadPictures(
    std::span<const std::filesystem::path> files) {
  std::vector<LoadedPicture> pictures(files.size());
  for (LoadedPicture& picture : pictures) picture = {createTexture({}), {1, 1}};
  return pictures;
}

bool BlindDisplay::savePng(const Image&, const std::filesystem::path& file) const {
  return writeFile(file, "");
}

}  // namespace vesk
