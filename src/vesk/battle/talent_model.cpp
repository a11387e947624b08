/*
 * Folds the player's selected talents into one table by unit class and kind, starting empty on
 * each call; rows whose talent the tables lack are skipped.
 */
#include "vesk/battle/talent_model.h"

#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {

TalentTable initXingTu(const PlayerData& playerData) {
  TalentTable xingtu;
  for (const auto& [id, row] : playerData.talenttrees) {
    const Talent* conf = playerData.tables().nebulamiracle.find(id);
    if (conf && row.issel) addXingTu(xingtu, *conf);
  }
  return xingtu;
}

void addXingTu(TalentTable& xingtu, const Talent& conf) {
  // A new entry starts at zero, so amounts of 5 and 7 come to 12.
  TalentEntry& entry = xingtu[conf.armsType][conf.tType];
  entry.attr1 = conf.attr1;
  entry.attr2 += conf.attr2;
}

}  // namespace vesk
