#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// A value of a property list: a text or number, a dictionary, or an array (whose keys are empty).
struct Plist {
  struct Entry;

  std::string text;
  std::vector<Entry> entries;

  static std::optional<Plist> read(const std::filesystem::path& file);

  // A missing entry reads as an empty value.
  const Plist& operator[](std::string_view key) const;
  float number(float otherwise = 0) const;
  // The numbers of a text such as "{{1,2},{3,4}}".
  std::vector<float> numbers() const;
};

struct Plist::Entry {
  std::string key;
  Plist value;
};

}  // namespace vesk
