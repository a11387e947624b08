#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vesk/vesk_public/context.h"

namespace vesk {

// What the login shows on the otherwise empty scene. Each replaces all that `page` holds.

// With a `note` under the panel, if one is given.
void showNickNameLyr(const Context& context, Node& page,
                     const std::function<std::string()>& suggest,
                     const std::function<void(const std::string&)>& submit,
                     const std::string& note = {});

// Why the game goes no further; with `retry`, until a tap, which calls it.
void showLoginNotice(const Context& context, Node& page, std::string text,
                     std::function<void()> retry = {});

// A line under the loading overlay, added to `page`.
Node& addWaitingNote(const Context& context, Node& page, std::string text);

}  // namespace vesk
