#pragma once

#include "vesk/vesk_public/context.h"

namespace vesk {

// The list of goods. Gives its root. With `tTypeShop`, leaving calls that instead of sliding to the
// hub.
Node& openBlackshop(const Context& context, std::function<void()> tTypeShop = {});

}  // namespace vesk
