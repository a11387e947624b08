#pragma once

#include "vesk/vesk_public/context.h"

namespace vesk {

// The opening story. It ends by opening the hub.
void creTypeDescription(const Context& context);

}  // namespace vesk
