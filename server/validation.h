#pragma once

#include <string_view>

namespace vesk::server {

// Valid UTF-8, 1 to 32 characters with at least one letter, digit, punctuation or symbol that
// shows, and no blank at either end; no control character, and no character that shows nothing
// (Unicode's default-ignorable and format characters) except a joiner between two that show, one
// variation selector after one and the tags of a flag; no mark with nothing to sit on.
bool isValidNickname(std::string_view nickname);

// Whether an upload has the form and size of an army, with no key twice in one object; other
// players' games will read it.
bool isValidArmy(std::string_view json);

}  // namespace vesk::server
