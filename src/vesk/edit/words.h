#pragma once

#include <string>

namespace vesk {

// The interface texts. A "%s" is filled with fillIn; a blank that a joined label needs is part of
// its text.
struct Words {
#define WORD(key) std::string key;
#include "vesk/edit/word_keys.inc"
#undef WORD
};

}  // namespace vesk
