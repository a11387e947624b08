/*
 * Reads and replaces whole files, and finds the assets folder from the running program's own path.
 */
#include "base/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace vesk {

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  std::string contents(size, '\0');
  std::ifstream in(file, std::ios::binary);
  // A file that shrank since it was measured fails here; an empty one gives an empty string.
  if (!in.read(contents.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return contents;
}

bool writeFile(const std::filesystem::path& file, std::string_view contents) {
  // Beside the target, so that rename stays within one file system and can swap it in one step.
  const std::string draft = file.string() + ".new";
  const int descriptor = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  while (!contents.empty()) {
    const ssize_t written = ::write(descriptor, contents.data(), contents.size());
    // A signal interrupted the write before any byte went out, so it is tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  // Synced before the rename, or a power cut could leave the new name on unfinished contents.
  const bool stored = contents.empty() && ::fsync(descriptor) == 0;
  // Close comes first in the condition, so the descriptor is released even after a failed write.
  if (::close(descriptor) == 0 && stored && std::rename(draft.c_str(), file.c_str()) == 0) {
    return true;
  }
  std::remove(draft.c_str());
  return false;
}

std::filesystem::path shippedAssetsFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

}  // namespace vesk
