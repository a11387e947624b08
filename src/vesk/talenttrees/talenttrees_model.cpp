/*
 * Flattens the talent tree into a list and derives each talent's state from the saved rows and the
 * gems held. Changes go to the player data first, and then `updTalentIsShow` recomputes
 * everything, so the states are never edited one by one.
 */
#include "vesk/talenttrees/talenttrees_model.h"

#include "base/text.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {

Talenttrees::Talenttrees(PlayerData& playerData)
    : playerData_(playerData), spar_(playerData.getItemNum("stargem")) {
  walk(playerData.tables().talenttreesConf.tree, std::nullopt);
  updTalentIsShow();
}

void Talenttrees::walk(const std::vector<TalentBranch>& branches,
                       std::optional<std::size_t> parent) {
  const Tables& tables = playerData_.tables();
  for (const TalentBranch& branch : branches) {
    // The entry goes in before its children are walked, so a parent's index is always lower than
    // theirs.
    entries_.push_back({tables.nebulamiracle.at(branch.id),
                        tables.talenttreesConf.attrs.at(branch.id).pos, parent});
    walk(branch.children, entries_.size() - 1);
  }
}

bool Talenttrees::issel(const Id& id) const {
  const auto row = playerData_.talenttrees.find(id);
  return row != playerData_.talenttrees.end() && row->second.issel;
}

void Talenttrees::updTalentIsShow() {
  useSpar_ = 0;
  for (const Talent& talent : playerData_.tables().nebulamiracle) {
    if (issel(talent.id)) useSpar_ += talent.needNum;
  }
  // One pass is enough because parents come first. A child of an available talent is shown but
  // locked. With 5 gems and 3 points tied up, a talent that needs 2 is available (3 + 2 <= 5), and
  // one that needs 3 is locked.
  for (Entry& entry : entries_) {
    const TalentState above = entry.parent ? entries_[*entry.parent].state : TalentState::Activated;
    entry.isShown = above != TalentState::Locked;
    entry.state = TalentState::Locked;
    if (above != TalentState::Activated) continue;
    if (issel(entry.conf.id)) {
      entry.state = TalentState::Activated;
    } else if (useSpar_ + entry.conf.needNum <= spar_) {
      entry.state = TalentState::Available;
    }
  }
}

std::optional<std::string> Talenttrees::activation(std::size_t index) {
  const Talent& talent = entries_[index].conf;
  if (talent.totalNum > spar_) {
    return fillIn(playerData_.tables().words.talenttreesNotEnough, talent.totalNum);
  }
  playerData_.sqliteUpdateTalenttrees(talent.id, true);
  updTalentIsShow();
  return std::nullopt;
}

void Talenttrees::unactivation(std::size_t index) {
  const SaveAction action(playerData_);
  // An empty parent compares less than any index, so the next root ends the loop too. For index 4,
  // entries 5 and 6 with parents 4 and 5 are taken, and entry 7 with parent 2 stops it.
  playerData_.sqliteUpdateTalenttreesInitDataAdd(entries_[index].conf.id, false);
  // Depth first, a talent's descendants follow it without a gap.
  for (std::size_t below = index + 1; below < entries_.size() && entries_[below].parent >= index;
       ++below) {
    const Id& id = entries_[below].conf.id;
    if (issel(id)) playerData_.sqliteUpdateTalenttreesInitDataAdd(id, false);
  }
  updTalentIsShow();
}

}  // namespace vesk
