#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {

// A value of a property list: a text or number, a dictionary, or an array (whose keys are empty).
struct Plist {
  std::string text;
  std::vector<std::pair<std::string, Plist>> entries;

  static std::optional<Plist> read(const std::filesystem::path& file);

  // A missing entry reads as an empty value.
  const Plist& operator[](std::string_view key) const;
  float number(float otherwise = 0) const;
  // The numbers of a text such as "{{1,2},{3,4}}".
  std::vector<float> numbers() const;
};

}  // namespace vesk
