#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// One version of the game's data and resources (docs/updates.md).
struct Manifest {
  struct Asset {
    std::uint64_t size = 0;
    std::string sha256;

    bool operator==(const Asset&) const = default;
    bool matches(std::string_view contents) const;
  };
  using Assets = std::map<std::string, Asset>;  // by path, such as "res/vesk/pic/city.png"

  std::int64_t version = 0;
  std::string address;  // where updates are published; empty for the shipped assets themselves
  Assets assets;

  static std::optional<Manifest> parse(std::string_view text);
  // Of a version file.
  static std::optional<std::int64_t> parseVersion(std::string_view text);

  // The assets that `base` lacks or has with other contents.
  Assets changedFrom(const Manifest& base) const;
};

// Whether an update may carry the file: data or a resource, inside "src" or "res".
bool isUpdatablePath(std::string_view path);

// In hexadecimal.
std::string sha256Of(std::string_view contents);

}  // namespace vesk
