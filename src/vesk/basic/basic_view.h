#pragma once

#include "vesk/vesk_public/context.h"

namespace vesk {

// The list of buildings. Gives its root.
Node& openBasic(const Context& context);

}  // namespace vesk
