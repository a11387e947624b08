#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vesk {

// The folders in which a resource or a data file is looked for, in order. It starts with the root.
class SearchPaths {
 public:
  explicit SearchPaths(std::filesystem::path root);

  // A relative folder counts from the root.
  void append(const std::filesystem::path& folder);
  void prepend(const std::filesystem::path& folder);
  const std::vector<std::filesystem::path>& folders() const { return folders_; }

  std::optional<std::filesystem::path> find(const std::filesystem::path& name) const;
  std::optional<std::string> read(const std::filesystem::path& name) const;

 private:
  std::filesystem::path root_;
  std::vector<std::filesystem::path> folders_;
};

}  // namespace vesk
