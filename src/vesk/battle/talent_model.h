#pragma once

#include <map>

#include "vesk/edit/kinds.h"

namespace vesk {

class PlayerData;
struct Talent;

struct TalentEntry {
  double attr1 = 0;  // a chance, a share or a period
  double attr2 = 0;  // the amount

  bool operator==(const TalentEntry&) const = default;
};
using ClassTalents = std::map<TalentEffectType, TalentEntry>;
// What an army's lit talents come to. A class or a kind without one has no entry.
using TalentTable = std::map<ArmsClass, ClassTalents>;

// The table of the player's lit talents.
TalentTable initXingTu(const PlayerData& playerData);
// Amounts add up; the chance, share or period of the last one added holds.
void addXingTu(TalentTable& xingtu, const Talent& conf);

}  // namespace vesk
