/*
 * Turns UTF-8 into code points and back, and builds trimming and wrapping on the code points so
 * that no character is cut in two. decodeUtf8() drops malformed bytes without a word, which the
 * other functions rely on: isValidUtf8() notices the loss by comparing a round trip with the
 * original. fillPlaceholders() and parseDecimal() work on the bytes, as they look for ASCII only.
 */
#include "base/text.h"

#include <array>
#include <charconv>

namespace vesk {

std::u32string decodeUtf8(std::string_view text) {
  // The smallest character that needs each number of tail bytes; a lower one is an overlong
  // spelling. E0 80 80 would decode to 0, below 0x800, and is dropped.
  constexpr std::array<char32_t, 4> kSmallest{0, 0x80, 0x800, 0x10000};
  std::u32string characters;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
      characters += lead;
      continue;
    }
    // Skips stray tail bytes, the leads C0 and C1, which only start overlong forms, and leads that
    // would pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) continue;
    const int tail = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // Keeps the lead's payload bits. For E4 BD A0, `tail` is 2 and the mask 0x0F, which leaves 4;
    // the tail bytes make it 0x13D and then 0x4F60.
    char32_t character = lead & (0x3F >> tail);
    int read = 0;
    // A byte that is no tail byte isn't consumed, so the outer loop reads it as the next lead.
    for (; read < tail && at < text.size() && (text[at] & 0xC0) == 0x80; ++read) {
      character = character << 6 | (text[at++] & 0x3F);
    }
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    if (read == tail && character >= kSmallest[tail] && character <= 0x10FFFF && !isSurrogate) {
      characters += character;
    }
  }
  return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
  constexpr std::array<char32_t, 4> kLead{0, 0xC0, 0xE0, 0xF0};
  std::string text;
  for (const char32_t character : characters) {
    int tail = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    text += static_cast<char>(kLead[tail] | character >> (6 * tail));
    while (tail-- > 0) text += static_cast<char>(0x80 | (character >> (6 * tail) & 0x3F));
  }
  return text;
}

bool isValidUtf8(std::string_view text) {
  return encodeUtf8(decodeUtf8(text)) == text;
}

bool isBlank(char32_t character) {
  constexpr std::u32string_view kBlanks =
      U"\t\n\v\f\r \u0085\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008"
      U"\u2009\u200a\u2028\u2029\u202f\u205f\u3000\u2800";
  return kBlanks.find(character) != std::u32string_view::npos;
}

std::string trimBlanks(std::string_view text) {
  std::u32string characters = decodeUtf8(text);
  const auto first = std::ranges::find_if_not(characters, isBlank);
  const auto last = std::find_if_not(characters.rbegin(), characters.rend(), isBlank).base();
  // In a text of blanks alone, `first` is the end and `last` the beginning, so the range must not
  // be used.
  return first < last ? encodeUtf8({first, last}) : "";
}

// Inserted values aren't scanned again, so a "%s" inside one stays. With the single value "a", "%s
// %s 5%%" becomes "a %s 5%".
std::string fillPlaceholders(std::string_view text, std::initializer_list<std::string> values) {
  std::string filled;
  const auto* value = values.begin();
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::string_view pair = text.substr(at, 2);
    if ((pair == "%s" || pair == "%d") && value != values.end()) {
      filled += *value++;
      ++at;
    } else {
      filled += text[at];
      if (pair == "%%") ++at;
    }
  }
  return filled;
}

namespace {

bool isOneOf(char32_t character, std::u32string_view set) {
  return set.find(character) != std::u32string_view::npos;
}

// A plain threshold: kana, fullwidth marks and emoji lie above it too and so count as two columns
// wide.
bool isChinese(char32_t character) {
  return character >= 0x2E80;
}

}  // namespace

bool mayBreakBetween(char32_t before, char32_t after) {
  // The bans come first, so that a comma after a Chinese character stays with it. A blank stays on
  // the line before the break.
  if (after == ' ' || isOneOf(after, U"，。、！？：；）》」』】”’…—%,.!?:;)")) return false;
  if (isOneOf(before, U"（《「『【“‘(")) return false;
  return before == ' ' || isChinese(before) || isChinese(after);
}

std::string wrapText(std::string_view text, int columns) {
  const std::u32string characters = decodeUtf8(text);
  const auto width = [](char32_t character) { return isChinese(character) ? 2.f : 1.f; };
  std::string wrapped;
  for (const TextLine& line : breakLines(characters, width, static_cast<float>(columns))) {
    std::u32string_view shown(characters.data() + line.begin, line.end - line.begin);
    while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
    if (line.begin > 0) wrapped += '\n';
    wrapped += encodeUtf8(shown);
  }
  return wrapped;
}

// from_chars would accept a minus sign, so the digits are checked first. As they are all digits,
// it either reads the whole text or reports an overflow.
std::optional<long long> parseDecimal(std::string_view text, long long least, long long most) {
  if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value < least || value > most) return std::nullopt;
  return value;
}

}  // namespace vesk
