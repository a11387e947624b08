#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Bytes that are no part of a well-formed character are skipped.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);
bool isValidUtf8(std::string_view text);

// Unicode's white space, and the braille blank, which looks like a space.
bool isBlank(char32_t character);
// Without the blanks at either end.
std::string trimBlanks(std::string_view text);

// A whole number from least to most, written in decimal digits alone: no sign, blank, base prefix
// or separator, so that no other spelling of a value slips past a check of its range.
std::optional<long long> parseDecimal(std::string_view text, long long least, long long most);

// Puts the values in place of the "%s" and "%d" of a text, in order; "%%" is a percent sign. The
// texts come from data files, so a placeholder too many stays as it is.
std::string fillPlaceholders(std::string_view text, std::initializer_list<std::string> values);

template <class... Values>
std::string fillIn(std::string_view text, const Values&... values) {
  return fillPlaceholders(text, {fmt::format("{}", values)...});
}

// Whether a line may end between the two: after a blank or beside a Chinese character, but never
// before a closing mark or after an opening one.
bool mayBreakBetween(char32_t before, char32_t after);

struct TextLine {
  std::size_t begin, end;  // a wrapped line keeps the blanks at its end
  float width;
};

// Breaks at the newlines, and before a character that would pass `limit` (none when 0) at the last
// place where a line may end; a word that is longer than a line is cut.
template <class Advance>
std::vector<TextLine> breakLines(const std::u32string& text, const Advance& advance, float limit) {
  std::vector<TextLine> lines;
  for (std::size_t begin = 0; begin <= text.size();) {
    TextLine line{begin, begin, 0};
    std::optional<TextLine> atLastBreak;
    float inked = 0;  // the width without blanks at the end
    for (; line.end < text.size() && text[line.end] != '\n'; ++line.end) {
      const char32_t character = text[line.end];
      const bool isFirst = line.end == begin;
      if (!isFirst && mayBreakBetween(text[line.end - 1], character)) {
        atLastBreak = {begin, line.end, inked};
      }
      const float next = line.width + advance(character);
      if (limit > 0 && next > limit + 1e-3f && character != ' ' && !isFirst) {
        line = atLastBreak.value_or(line);
        break;
      }
      line.width = next;
      if (character != ' ') inked = next;
    }
    if (limit > 0) line.width = std::min(line.width, limit);
    lines.push_back(line);
    const bool wasWrapped = line.end < text.size() && text[line.end] != '\n';
    begin = wasWrapped ? line.end : line.end + 1;
  }
  return lines;
}

// For a plain text box: lines of at most `columns`, a Chinese character taking two.
std::string wrapText(std::string_view text, int columns);

}  // namespace vesk
