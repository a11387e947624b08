#pragma once

#include <filesystem>

namespace vesk {

// Keeps a second program out of a data folder, which it creates when it is missing. The system
// lets go of the lock when its holder dies, so a crash leaves nothing to clean up.
class FolderLock {
 public:
  // Throws std::runtime_error, with a message for the user, when the folder is taken or unusable.
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int descriptor_ = -1;
};

}  // namespace vesk
