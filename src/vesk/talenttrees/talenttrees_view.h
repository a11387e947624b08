#pragma once

#include <functional>

namespace vesk {

struct Context;

// The back button removes the screen and then calls `cb`.
void openTalenttrees(const Context& context, std::function<void()> cb);

}  // namespace vesk
