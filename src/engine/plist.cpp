/*
 * Reads an XML property list into a tree of Plist values and finds entries and numbers in it.
 * Texts are kept as they stand and parsed only when a number is asked for.
 */
#include "engine/plist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <utility>

namespace vesk {
namespace {

constexpr int kDeepest = 8;

// Children below the depth limit are dropped, which bounds the recursion. A `true` element has no
// text and is stored as "1"; a `false` one stays empty, so number() gives its fallback.
Plist convert(pugi::xml_node node, int depth) {
  const std::string_view kind = node.name();
  Plist value{kind == "true" ? "1" : node.child_value()};
  std::string key;
  for (const pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element || depth == kDeepest) continue;
    if (std::string_view(child.name()) == "key") {
      key = child.child_value();
    } else {
      // Taking the key empties it, so the elements of an array, which have none, get empty keys.
      value.entries.push_back({std::exchange(key, {}), convert(child, depth + 1)});
    }
  }
  return value;
}

}  // namespace

std::optional<Plist> Plist::read(const std::filesystem::path& file) {
  pugi::xml_document document;
  if (!document.load_file(file.c_str())) return std::nullopt;
  const pugi::xml_node root = document.child("plist").child("dict");
  return root ? std::optional(convert(root, 0)) : std::nullopt;
}

// The first of several equal keys wins. The shared empty value lets lookups be chained through
// missing entries.
const Plist& Plist::operator[](std::string_view key) const {
  static const Plist missing;
  const auto entry = std::ranges::find(entries, key, &Entry::key);
  return entry == entries.end() ? missing : entry->value;
}

float Plist::number(float otherwise) const {
  const std::vector<float> all = numbers();
  return all.empty() ? otherwise : all.front();
}

std::vector<float> Plist::numbers() const {
  std::vector<float> found;
  const char* const end = text.data() + text.size();
  for (const char* at = text.data(); at < end;) {
    float value = 0;
    const auto [next, error] = std::from_chars(at, end, value);
    if (error == std::errc() && std::isfinite(value)) found.push_back(value);
    // A failed parse does not advance, so one character is skipped: "{-1.5,20}" gives -1.5 and 20.
    at = std::max(next, at + 1);
  }
  return found;
}

}  // namespace vesk
