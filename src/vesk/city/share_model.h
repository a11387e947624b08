#pragma once

#include "platform/share_menu.h"
#include "vesk/edit/ids.h"

namespace vesk {

class PlayerData;
struct ShareKeys;
struct Words;

inline constexpr Count kShareReward = 10;  // diamonds

ShareConfig shareConfig(const Words& words, const ShareKeys& keys);

// Pays for the first share of a day. False when today's has been paid.
bool takeShareReward(PlayerData& playerData);

}  // namespace vesk
