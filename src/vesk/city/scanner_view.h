#pragma once

#include "vesk/vesk_public/context.h"

namespace vesk {

// The living picture of the base in the middle of the hub. It takes no touches.
void create_center_act(const Context& context, Node& parent, Vec2 at);

}  // namespace vesk
