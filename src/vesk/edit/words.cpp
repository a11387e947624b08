/*
 * Joins two texts with the seam that the edition and the kind of joint ask for. `join` handles
 * empty sides first, then picks a branch by seam; the helpers look at the characters next to the
 * joint to decide on a blank or a full stop.
 */
#include "vesk/edit/words.h"

#include <array>

namespace vesk {
namespace {

// Marks that stand against the text on that side, as in "(Full)", "+5" or "Talents："; the
// full-width colon is a mark of its own, as it takes no blank in either language.
constexpr std::string_view kHoldsRight = " \n(+-/:";
constexpr std::string_view kHoldsLeft = " \n).,:;!?";
constexpr std::string_view kWideColon = "：";
// Each stop takes several bytes, so it is compared as a whole string and not sought by `char` as
// in the sets above.
constexpr std::array<std::string_view, 3> kWideStops = {"。", "！", "？"};

// Both sides must be non-empty, as `back` and `front` are read; `join` has returned before that
// otherwise.
bool takesBlank(std::string_view left, std::string_view right) {
  if (left.ends_with(kWideColon) || right.starts_with(kWideColon)) return false;
  return kHoldsRight.find(left.back()) == std::string_view::npos &&
         kHoldsLeft.find(right.front()) == std::string_view::npos;
}

// For a text of blanks alone `npos + 1` wraps to 0, which gives an empty text.
std::string_view trimmedRight(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string_view sentenceSeam(std::string_view left, Edition edition) {
  const std::string_view ended = trimmedRight(left);
  if (edition == Edition::Chinese) {
    for (std::string_view stop : kWideStops) {
      if (ended.ends_with(stop)) return "";
    }
    return "。";
  }
  // `ended` is empty when the left side was only blanks, so `back` needs the check before it.
  const bool isStopped =
      !ended.empty() && std::string_view(".!?").find(ended.back()) != std::string_view::npos;
  return isStopped ? " " : ". ";
}

}  // namespace

std::string Words::join(std::string_view left, std::string_view right, Seam seam) const {
  if (left.empty() || right.empty()) return std::string(left).append(right);
  const bool isChinese = edition == Edition::Chinese;
  std::string text;
  switch (seam) {
    case Seam::Label:
      if (isChinese) {
        text = trimmedRight(left);
        if (!text.ends_with(kWideColon) && !right.starts_with(kWideColon)) text += kWideColon;
        break;
      }
      [[fallthrough]];
    case Seam::Word:
      text = left;
      if (!isChinese && takesBlank(left, right)) text += ' ';
      break;
    case Seam::Item:
      text = trimmedRight(left);
      text += isChinese ? "，" : "  ";
      break;
    case Seam::Sentence:
      text = trimmedRight(left);
      text += sentenceSeam(left, edition);
      break;
  }
  return text += right;
}

}  // namespace vesk
