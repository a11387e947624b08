#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace vesk {

// Keeps a second program out of a data folder, which it creates when it is missing. The system
// lets go of the lock when its holder dies, so a crash leaves nothing to clean up.
class FolderLock {
 public:
  struct Refused : std::runtime_error {
    Refused(const std::string& what, std::filesystem::path folder, bool isTaken, std::string reason)
        : std::runtime_error(what),
          folder(std::move(folder)),
          isTaken(isTaken),
          reason(std::move(reason)) {}
    std::filesystem::path folder;
    bool isTaken;        // by another instance; else it is unusable
    std::string reason;  // the system's words
    // The folder or a folder above it, where that is a link to nothing, and what it names.
    std::filesystem::path link, target;
  };

  // Throws Refused, with an English message for the log, when the folder is taken or unusable.
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int descriptor_ = -1;
};

}  // namespace vesk
