#pragma once

#include <filesystem>

namespace vesk::test {

// A new empty folder, removed with all that it holds.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

  // All that are still there, for a program that is stopped before their destructors run. Any
  // thread that makes or removes one after it waits for good.
  static void removeAll();

 private:
  std::filesystem::path path_;
};

}  // namespace vesk::test
