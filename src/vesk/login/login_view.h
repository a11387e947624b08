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

// Why the game goes no further; with `retry`, until a tap, which calls it.
void showLoginNotice(const Context& context, Node& page, std::string text,
                     std::function<void()> retry = {});

// A line under the loading overlay, added to `page`.
Node& addWaitingNote(const Context& context, Node& page, std::string text);

}  // namespace vesk
