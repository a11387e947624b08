/*
 * Looks a name up in an ordered list of folders and stops at the first regular file, so a file in
 * an earlier folder hides its namesake in a later one.
 */
#include "base/search_paths.h"

#include "base/files.h"

namespace vesk {

SearchPaths::SearchPaths(std::filesystem::path root) : root_(std::move(root)), folders_{root_} {}

void SearchPaths::append(const std::filesystem::path& folder) {
  // Erasing first moves a folder that is already listed instead of listing it twice.
  std::erase(folders_, root_ / folder);
  folders_.push_back(root_ / folder);
}

void SearchPaths::prepend(const std::filesystem::path& folder) {
  std::erase(folders_, root_ / folder);
  folders_.insert(folders_.begin(), root_ / folder);
}

std::optional<std::filesystem::path> SearchPaths::find(const std::filesystem::path& name) const {
  for (const auto& folder : folders_) {
    // With an error code, a folder that is missing or can't be read counts as a miss and doesn't
    // throw.
    std::error_code error;
    if (auto file = folder / name; std::filesystem::is_regular_file(file, error)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> SearchPaths::read(const std::filesystem::path& name) const {
  const auto file = find(name);
  return file ? readFile(*file) : std::nullopt;
}

}  // namespace vesk
