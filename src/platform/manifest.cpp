/*
 * Reads manifests and version files from JSON, finds the assets that differ between two manifests,
 * and decides which paths and contents an update may bring. A syntax error, a missing key or a
 * wrong type makes the JSON library throw, and the parse functions then return nothing rather than
 * a partial result.
 */
#include "platform/manifest.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace vesk {

using nlohmann::json;

namespace {

// The library would convert any number, also one that the type can't hold.
std::int64_t wholeNumber(const json& value) {
  // The parser stores 7 as unsigned and -7 as signed. For 7.5 or a string get_ref() throws.
  return value.is_number_unsigned() ? value.get<std::int64_t>()
                                    : value.get_ref<const json::number_integer_t&>();
}

}  // namespace

bool Manifest::Asset::matches(std::string_view contents) const {
  // The hashes are compared as text, and sha256Of() writes lower case, so a manifest with
  // upper-case digits would not match.
  return contents.size() == size && sha256Of(contents) == sha256;
}

std::optional<Manifest> Manifest::parse(std::string_view text) {
  try {
    const json root = json::parse(text);
    Manifest manifest{wholeNumber(root.at("version")), root.value("address", "")};
    for (const auto& [path, asset] : root.at("assets").get_ref<const json::object_t&>()) {
      // A size of -1 becomes 18446744073709551615, which the updater turns down as too large.
      manifest.assets[path] = {static_cast<std::uint64_t>(wholeNumber(asset.at("size"))),
                               asset.at("sha256")};
    }
    return manifest;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::optional<std::int64_t> Manifest::parseVersion(std::string_view text) {
  try {
    return wholeNumber(json::parse(text).at("version"));
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

// Goes one way: a file that only `base` has is not listed.
Manifest::Assets Manifest::changedFrom(const Manifest& base) const {
  Assets changed;
  for (const auto& [path, asset] : assets) {
    const auto known = base.assets.find(path);
    if (known == base.assets.end() || known->second != asset) changed.emplace(path, asset);
  }
  return changed;
}

bool isUpdatablePath(std::string_view path) {
  // None of these needs escaping in a URL either.
  constexpr std::string_view kPlain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./";
  // Case matters: "res/a.png" passes and "res/a.PNG" does not. As the path must start inside a
  // folder, refusing "/." also rules out "res/../a.png".
  constexpr std::array kKinds{".json", ".plist", ".png", ".jpg", ".mp3", ".ttf"};
  return (path.starts_with("res/") || path.starts_with("src/")) &&
         path.find_first_not_of(kPlain) == path.npos && path.find("/.") == path.npos &&
         path.find("//") == path.npos &&
         std::ranges::any_of(kKinds, [&](const char* kind) { return path.ends_with(kind); });
}

std::string sha256Of(std::string_view contents) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> hash;
  crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(contents.data()),
                     contents.size());
  // 32 bytes of hash give 64 digits, plus the closing zero that sodium_bin2hex() writes.
  std::array<char, 2 * crypto_hash_sha256_BYTES + 1> hex;
  return sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
}

}  // namespace vesk
