#include "server/validation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/text.h"
#include "server/robot.h"

namespace vesk::server {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxNickname = 32;
constexpr std::size_t kMaxArmy = 16 * 1024;  // even with every byte escaped it fits a message
constexpr std::size_t kMaxId = 64;
constexpr double kMaxNumber = 1e6;

bool isId(const json& value) {
  return value.is_string() && value.get_ref<const std::string&>().size() <= kMaxId;
}

bool isNumber(const json& value, double least) {
  return value.is_number() && value.get<double>() >= least && value.get<double>() <= kMaxNumber;
}

// An empty collection may be written either way.
bool isCollection(const json& value, json::value_t type, bool (*isElement)(const json&)) {
  if (value.is_structured() && value.empty()) return true;
  return value.type() == type && std::all_of(value.begin(), value.end(), isElement);
}

bool hasExactly(const json& value, std::initializer_list<const char*> keys) {
  return value.is_object() && value.size() == keys.size() &&
         std::ranges::all_of(keys, [&](const char* key) { return value.contains(key); });
}

bool isStack(const json& stack) {
  return hasExactly(stack, {"id", "num"}) && isId(stack["id"]) && isNumber(stack["num"], 0);
}

bool isTalent(const json& talent) {
  return hasExactly(talent, {"attr1", "attr2"}) && isNumber(talent["attr1"], -kMaxNumber) &&
         isNumber(talent["attr2"], -kMaxNumber);
}

bool isClassTalents(const json& talents) {
  return isCollection(talents, json::value_t::object, isTalent);
}

}  // namespace

bool isValidNickname(std::string_view nickname) {
  const std::u32string characters = decodeUtf8(nickname);
  const auto isControl = [](char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
  };
  // Marks that reorder the text after them, or stand unseen between letters: on the ladder they
  // would hide a name or dress it up as another.
  const auto isHiddenFormat = [](char32_t c) {
    return c == 0xad || c == 0x061c || c == 0x180e || (c >= 0x200b && c <= 0x200f) ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0x2066 && c <= 0x206f) || c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb) ||
           (c >= 0x1bca0 && c <= 0x1bca3) || (c >= 0x1d173 && c <= 0x1d17a) || c == 0xe0001;
  };
  const auto isBlank = [](char32_t c) {
    return c == ' ' || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x202f ||
           c == 0x205f || c == 0x3000 || c == 0x115f || c == 0x1160 || c == 0x3164 || c == 0xffa0 ||
           c == 0x2800;
  };
  // With the blanks and those marks, what draws nothing by itself.
  const auto isUnseen = [&](char32_t c) {
    return isBlank(c) || isHiddenFormat(c) || c == 0x34f || (c >= 0xfe00 && c <= 0xfe0f) ||
           (c >= 0xe0000 && c <= 0xe0fff);
  };
  if (!isValidUtf8(nickname) || characters.empty() || characters.size() > kMaxNickname ||
      std::ranges::any_of(characters, isControl) || std::ranges::all_of(characters, isUnseen)) {
    return false;
  }
  // A joiner belongs inside an emoji or a word.
  const auto isLetterOrSign = [&](char32_t c) { return !isBlank(c) && !isHiddenFormat(c); };
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (!isHiddenFormat(characters[i])) continue;
    const bool isJoiner = characters[i] == 0x200c || characters[i] == 0x200d;
    if (!isJoiner || i == 0 || i + 1 == characters.size() || !isLetterOrSign(characters[i - 1]) ||
        !isLetterOrSign(characters[i + 1])) {
      return false;
    }
  }
  return true;
}

bool isValidArmy(std::string_view text) {
  if (text.size() > kMaxArmy || text.find('\0') != std::string_view::npos) return false;
  const json army = json::parse(text, nullptr, false);
  return hasExactly(army, {"heros", "xingtu", "captainid"}) &&
         isCollection(army["heros"], json::value_t::array, isStack) &&
         army["heros"].size() <= Robot::kSlots &&
         isCollection(army["xingtu"], json::value_t::object, isClassTalents) &&
         (isId(army["captainid"]) || army["captainid"] == 0);
}

}  // namespace vesk::server
