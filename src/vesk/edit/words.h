#pragma once

#include <string>
#include <string_view>

#include "vesk/edit/kinds.h"

namespace vesk {

// The interface texts. A "%s" is filled with fillIn; a blank that a joined label needs is part of
// its text.
struct Words {
#define WORD(key) std::string key;
#include "vesk/edit/word_keys.inc"
#undef WORD

  // Every text that the player sees made of two is joined here. English puts a blank between
  // them unless the seam already has one or a mark that takes none ("Farmer insufficient",
  // "Coins X50", "Healing +5"); Chinese runs them together.
  std::string join(std::string_view left, std::string_view right) const;

  Edition edition{};
};

}  // namespace vesk
