#include "platform/update_folder.h"

#include <algorithm>
#include <vector>

#include "base/files.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kManifest = "project.manifest";
constexpr const char* kBase = "base";  // the hash of the shipped manifest that the update lies over

}  // namespace

UpdateFolder::UpdateFolder(const fs::path& folder, Manifest shipped, std::string_view shippedText)
    : folder_(folder),
      next_(folder.string() + ".next"),
      old_(folder.string() + ".old"),
      shipped_(std::move(shipped)),
      shippedHash_(sha256Of(shippedText)) {}

std::int64_t UpdateFolder::open() {
  const auto isThere = [&](const auto& file) {
    std::error_code error;
    return fs::file_size(folder_ / file.first, error) == file.second.size && !error;
  };
  const auto installed = Manifest::parse(readFile(folder_ / kManifest).value_or(""));
  if (installed && readFile(folder_ / kBase) == shippedHash_ &&
      std::ranges::all_of(installed->changedFrom(shipped_), isThere)) {
    return installed->version;
  }
  retire();
  fs::remove_all(old_);
  return shipped_.version;
}

bool UpdateFolder::reuse(const std::string& path, const Manifest::Asset& asset) {
  if (const auto gathered = readFile(next_ / path); gathered && asset.matches(*gathered))
    return true;
  const auto installed = readFile(folder_ / path);
  if (!installed || !asset.matches(*installed)) return false;
  gather(path, *installed);
  return true;
}

void UpdateFolder::gather(const std::string& path, std::string_view contents) {
  const fs::path file = next_ / path;
  fs::create_directories(file.parent_path());
  if (!writeFile(file, contents)) throw std::runtime_error("can't be written");
}

void UpdateFolder::install(const Manifest::Assets& files, std::string_view manifestText) {
  // An attempt at another version may have left files that this one does not have.
  fs::create_directories(next_);
  const std::vector<fs::path> found(fs::recursive_directory_iterator(next_), {});
  for (const fs::path& file : found) {
    if (!fs::is_directory(file) && !files.contains(file.lexically_relative(next_)))
      fs::remove(file);
  }
  gather(kManifest, manifestText);
  gather(kBase, shippedHash_);

  // Killed between these two, the game has its shipped assets and a fully gathered update.
  retire();
  fs::rename(next_, folder_);
  std::error_code ignored;
  fs::remove_all(old_, ignored);
}

// Takes the installed update out of use in one step, which deleting it would not.
void UpdateFolder::retire() {
  fs::remove_all(old_);
  if (fs::exists(folder_)) fs::rename(folder_, old_);
}

}  // namespace vesk
