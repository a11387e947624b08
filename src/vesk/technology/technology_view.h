#pragma once

#include "vesk/vesk_public/context.h"

namespace vesk {

// The list of technologies. Gives its root.
Node& openTechnology(const Context& context);

}  // namespace vesk
