#include "server/validation.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "base/text.h"
#include "server/robot.h"
#include "vesk/arena/rival_model.h"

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

// Discarded where an object has a key twice: what one reader takes for the army, another that takes
// the first of the two would not.
json parseOnce(std::string_view text) {
  std::vector<std::set<std::string>> keys;  // of each object that is open
  bool isRepeated = false;
  const auto note = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) keys.emplace_back();
    if (event == json::parse_event_t::object_end) keys.pop_back();
    if (event == json::parse_event_t::key &&
        !keys.back().insert(parsed.get<std::string>()).second) {
      isRepeated = true;
    }
    return true;
  };
  json parsed = json::parse(text, note, false);
  return isRepeated ? json(json::value_t::discarded) : parsed;
}

bool isStack(const json& stack) {
  return hasExactly(stack, {"id", "num"}) && isId(stack["id"]) && stack["num"].is_number() &&
         isTroopCount(stack["num"].get<double>());
}

bool isTalent(const json& talent) {
  return hasExactly(talent, {"attr1", "attr2"}) && isNumber(talent["attr1"], -kMaxNumber) &&
         isNumber(talent["attr2"], -kMaxNumber);
}

bool isClassTalents(const json& talents) {
  return isCollection(talents, json::value_t::object, isTalent);
}

// Of a flag such as Scotland's: the black flag, tags that spell the region, and the cancel tag.
constexpr UChar32 kBlackFlag = 0x1f3f4;
constexpr char32_t kFirstTag = 0xe0020;
constexpr char32_t kLastTag = 0xe007e;
constexpr char32_t kCancelTag = 0xe007f;

// What draws nothing by itself yet may hide or reorder a name: on the ladder it would hide one or
// dress it up as another.
bool isHidden(UChar32 c) {
  return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
         U_GET_GC_MASK(c) & U_GC_CF_MASK;
}

// A letter, digit, punctuation or symbol that shows. The braille blank is a symbol that does not.
bool isVisibleBase(UChar32 c) {
  constexpr auto kBases = U_GC_L_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK;
  return (U_GET_GC_MASK(c) & kBases) && !isHidden(c) && !isBlank(c);
}

}  // namespace

bool isValidNickname(std::string_view nickname) {
  if (!isValidUtf8(nickname)) return false;
  const std::u32string text = decodeUtf8(nickname);
  if (text.empty() || text.size() > kMaxNickname) return false;
  // The ladder would show a name with blanks at its ends as one without them.
  if (isBlank(text.front()) || isBlank(text.back())) return false;
  bool hasBase = false;
  bool sits = false;      // on a base, so a mark or a variation selector may follow
  bool selected = false;  // just after a variation selector, which takes no other
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<UChar32>(text[i]);
    const auto next = static_cast<UChar32>(i + 1 < text.size() ? text[i + 1] : 0);
    const auto kind = U_GET_GC_MASK(c);
    const bool isSelector = u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR);
    if (kind & (U_GC_CC_MASK | U_GC_ZL_MASK | U_GC_ZP_MASK)) return false;
    if (c == kBlackFlag) {
      // A flag of a region: its tags, then the one that ends them.
      std::size_t end = i + 1;
      while (end < text.size() && text[end] >= kFirstTag && text[end] <= kLastTag) ++end;
      if (end > i + 1 && end < text.size() && text[end] == kCancelTag) i = end;
      hasBase = sits = true;
    } else if (isSelector) {
      if (!sits || selected) return false;
    } else if (u_hasBinaryProperty(c, UCHAR_JOIN_CONTROL)) {
      if (!sits || !isVisibleBase(next)) return false;
    } else if (isHidden(c)) {
      return false;
    } else if (kind & U_GC_M_MASK) {
      if (!sits) return false;
    } else {
      sits = isVisibleBase(c);
      hasBase = hasBase || sits;
    }
    selected = isSelector;
  }
  return hasBase;
}

bool isValidArmy(std::string_view text) {
  if (text.size() > kMaxArmy || text.find('\0') != std::string_view::npos) return false;
  const json army = parseOnce(text);
  return hasExactly(army, {"heros", "xingtu", "captainid"}) &&
         isCollection(army["heros"], json::value_t::array, isStack) &&
         army["heros"].size() <= Robot::kSlots &&
         isCollection(army["xingtu"], json::value_t::object, isClassTalents) &&
         (isId(army["captainid"]) || army["captainid"] == 0);
}

}  // namespace vesk::server
