#pragma once

#include <functional>

namespace vesk {

struct Context;

// The list of the sortie bag, over everything until its button closes it.
void curItemUI(const Context& context, std::function<void()> onClosed);

}  // namespace vesk
