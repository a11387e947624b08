#pragma once

#include <string_view>

namespace vesk::server {

// Valid UTF-8, 1 to 32 characters, none of them a control character, a mark that reorders the
// text or a zero-width one outside a joined emoji or word, and not all of them blank.
bool isValidNickname(std::string_view nickname);

// Whether an upload has the form and size of an army; other players' games will read it.
bool isValidArmy(std::string_view json);

}  // namespace vesk::server
