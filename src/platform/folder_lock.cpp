/*
 * Holds an exclusive flock() on a file in the data folder for as long as the object lives. If that
 * fails, the constructor looks for the cause, first another holder, then a link to nothing on the
 * path, and throws Refused with a fitting message.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace vesk {
namespace {

namespace fs = std::filesystem;

// The nearest of the folder and those above it that is there, if that is a link to nothing.
fs::path linkToNothing(const fs::path& folder) {
  for (fs::path path = folder; !path.empty(); path = path.parent_path()) {
    std::error_code error;
    // symlink_status() looks at the link itself and status() at its target, so a dangling link
    // exists for the first and is not found by the second.
    const fs::file_status link = fs::symlink_status(path, error);
    if (fs::exists(link)) {
      return fs::is_symlink(link) && fs::status(path, error).type() == fs::file_type::not_found
                 ? path
                 : fs::path();
    }
    // The root is its own parent, so the loop would never end there.
    if (path == path.parent_path()) break;
  }
  return {};
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) {
    // O_CLOEXEC keeps a started program from inheriting the descriptor, and with it the lock.
    descriptor_ = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
    // Read before close(), which may change errno.
    error.assign(errno, std::generic_category());
    // The destructor doesn't run when a constructor throws.
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  if (error == std::errc::operation_would_block) {
    throw Refused(fmt::format("Vesk is already running on the data folder {}. Close it first, or "
                              "name another folder with --data-dir.",
                              folder.string()),
                  folder, true, error.message());
  }
  // The system would say only that a file exists where the link stands.
  if (fs::path link = linkToNothing(folder); !link.empty()) {
    // A separate code, so that `error` keeps the reason reported below.
    std::error_code unseen;
    fs::path target = fs::read_symlink(link, unseen);
    Refused refused(fmt::format("Vesk can't use the data folder {}: {} is a link to {}, which is "
                                "not there.",
                                folder.string(), link.string(), target.string()),
                    folder, false, error.message());
    refused.link = std::move(link);
    refused.target = std::move(target);
    throw refused;
  }
  throw Refused(
      fmt::format("Vesk can't use the data folder {}: {}.", folder.string(), error.message()),
      folder, false, error.message());
}

// Closing releases the lock. The file stays behind, which does not matter, since only the lock
// counts.
FolderLock::~FolderLock() {
  ::close(descriptor_);
}

}  // namespace vesk
