#pragma once

#include <fmt/core.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace vesk {

// Bytes that are no part of a well-formed character are skipped.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);
bool isValidUtf8(std::string_view text);

// Puts the values in place of the "%s" and "%d" of a text, in order; "%%" is a percent sign. The
// texts come from data files, so a placeholder too many stays as it is.
std::string fillPlaceholders(std::string_view text, std::initializer_list<std::string> values);

template <class... Values>
std::string fillIn(std::string_view text, const Values&... values) {
  return fillPlaceholders(text, {fmt::format("{}", values)...});
}

}  // namespace vesk
