#pragma once

#include "vesk/arena/rival_model.h"

namespace vesk {

struct Context;

// A rival's army, until a tap.
void showInfo(const Context& context, const RankEntry& selInfo, const Rival& rival);
// The popup that counts from one rank to another, whichever way.
void showRankUpBox(const Context& context, std::int64_t oldRank, std::int64_t newRank);

}  // namespace vesk
