#pragma once

#include <string>
#include <string_view>

#include "vesk/edit/kinds.h"

namespace vesk {

// What stands between two joined texts.
enum class Seam {
  Word,      // English: a blank unless the seam already has one or a mark that takes none
             // ("Farmer insufficient", "Coins X50", "Healing +5"); Chinese: nothing
  Item,      // the items of a list: two blanks in English, a comma in Chinese
  Label,     // a caption and its value: as a word's in English, a colon in Chinese ("数量：3/5")
  Sentence,  // the first ends with its full stop, and in English a blank follows
};

// The interface texts. A "%s" is filled with fillIn; a blank that a joined label needs is part of
// its text.
struct Words {
#define WORD(key) std::string key;
#include "vesk/edit/word_keys.inc"
#undef WORD

  // Every text that the player sees made of two is joined here. An empty side takes no seam.
  std::string join(std::string_view left, std::string_view right, Seam seam = Seam::Word) const;
  // "Coins insufficient", "金币不足".
  std::string shortOf(std::string_view name) const {
    return join(name, NotEnough);
  }
  // A caption, before a value drawn apart ("Diamond:", "钻石：") or with it ("Level: 3",
  // "当前等级：3").
  std::string caption(std::string_view name, std::string_view value = {}) const {
    const bool isChinese = edition == Edition::Chinese;
    std::string text(name);
    text += isChinese ? "：" : ":";
    if (!value.empty() && !isChinese) text += ' ';
    return text.append(value);
  }

  Edition edition{};
};

}  // namespace vesk
