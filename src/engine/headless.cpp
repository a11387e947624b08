/*
 * Answers picture loads and PNG requests for a display that draws nothing. Each path asked for
 * gets a new blank texture at once, and no picture file is opened.
 */
#include "engine/headless.h"

#include "base/files.h"

namespace vesk {

namespace {

class Loaded final : public PictureLoad {
 public:
  explicit Loaded(std::vector<LoadedPicture> pictures) : pictures_(std::move(pictures)) {}
  bool pump() override { return true; }
  bool isDone(std::size_t) const override { return true; }
  // Moves the picture out, so an index is good for one call; finish() hands over the whole list in
  // the order of the files.
  LoadedPicture take(std::size_t file) override { return std::move(pictures_[file]); }
  std::vector<LoadedPicture> finish() override { return std::move(pictures_); }

 private:
  std::vector<LoadedPicture> pictures_;
};

}  // namespace

std::unique_ptr<PictureLoad> BlindDisplay::startLoading(std::vector<std::filesystem::path> files) {
  std::vector<LoadedPicture> pictures(files.size());
  // Only the number of paths counts: three paths give three textures, even where a file is
  // missing.
  for (LoadedPicture& picture : pictures) picture = {createTexture({}), {1, 1}};
  return std::make_unique<Loaded>(std::move(pictures));
}

bool BlindDisplay::savePng(const Image&, const std::filesystem::path& file) const {
  return writeFile(file, "");
}

}  // namespace vesk
