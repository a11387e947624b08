#include "vesk/edit/words.h"

namespace vesk {
namespace {

// Marks that stand against the text on that side, as in "(Full)", "+5" or "Talents："; the
// full-width colon is a mark of its own, as it takes no blank in either language.
constexpr std::string_view kHoldsRight = " \n(+-/:";
constexpr std::string_view kHoldsLeft = " \n).,:;!?";
constexpr std::string_view kWideColon = "：";

bool takesBlank(std::string_view left, std::string_view right) {
  if (left.empty() || right.empty()) return false;
  if (left.ends_with(kWideColon) || right.starts_with(kWideColon)) return false;
  return kHoldsRight.find(left.back()) == std::string_view::npos &&
         kHoldsLeft.find(right.front()) == std::string_view::npos;
}

}  // namespace

std::string Words::join(std::string_view left, std::string_view right) const {
  std::string text(left);
  if (edition == Edition::English && takesBlank(left, right)) text += ' ';
  return text += right;
}

}  // namespace vesk
