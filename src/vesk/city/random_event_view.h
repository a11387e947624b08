#pragma once

#include "vesk/city/random_event_model.h"
#include "vesk/vesk_public/context.h"

namespace vesk {

// A visitor's dialog, over whatever screen is open. Each of its buttons closes it.
Node& openRandomEvent(const Context& context, const EventOffer& offer,
                      std::function<void(const ItemCounts& price)> onConfirm);

}  // namespace vesk
