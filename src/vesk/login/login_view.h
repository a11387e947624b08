#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vesk/vesk_public/context.h"

namespace vesk {

// What the login shows on the otherwise empty scene. Each replaces all that `page` holds.

void showNickNameLyr(const Context& context, Node& page,
                     const std::function<std::string()>& suggest,
                     const std::function<void(const std::string&)>& submit);

// Why the game goes no further.
void showLoginNotice(const Context& context, Node& page, std::string text);

}  // namespace vesk
