#include "platform/folder_lock.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace vesk {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) {
    descriptor_ = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
    error.assign(errno, std::generic_category());
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  if (error == std::errc::operation_would_block) {
    throw Refused(fmt::format("Vesk is already running on the data folder {}. Close it first, or "
                              "name another folder with --data-dir.",
                              folder.string()),
                  folder, true, error.message());
  }
  throw Refused(
      fmt::format("Vesk can't use the data folder {}: {}.", folder.string(), error.message()),
      folder, false, error.message());
}

FolderLock::~FolderLock() {
  ::close(descriptor_);
}

}  // namespace vesk
