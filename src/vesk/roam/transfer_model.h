#pragma once

#include "vesk/vesk_public/shared_rules_model.h"

namespace vesk {

class HonorModel;
class SortieModel;

inline constexpr char kTransferDevice[] = "transfer";
inline constexpr Count kUrgentTransferDiamonds = 5;

// The transfer button is there, on every map, once its place on map 2 is taken.
inline constexpr int kTransferMap = 2;
inline constexpr char kTransferPlace[] = "E4";
bool isTransferKnown(const PlayerData& playerData);

// Ends the sortie and leaves a return point: free with the commander's ability, else for a device,
// else for diamonds. The tip names the diamonds that were paid or are short.
Verdict transferHome(PlayerData& playerData, SortieModel& sortie, HonorModel& honors);

// Counts a lesson, and hands out a device to try when the player has none.
void beginTransferLesson(PlayerData& playerData, const SortieModel& sortie);

}  // namespace vesk
