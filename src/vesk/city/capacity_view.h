#pragma once

#include "vesk/vesk_public/context.h"

namespace vesk {

// The dialog that sells the warehouse's next level.
void buyMiningUI(const Context& context, Node& parent, std::function<void()> onBought);

}  // namespace vesk
