#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vesk/edit/army_records.h"

namespace vesk {

class PlayerData;

enum class TalentState { Activated, Available, Locked };

// The talent tree for one opening of its screen. Activated talents tie up points, one for each gem
// held, and give them back when they are deactivated; no gem is ever spent.
class Talenttrees {
 public:
  struct Entry {
    const Talent& conf;
    Vec2 pos;
    std::optional<std::size_t> parent;
    TalentState state = TalentState::Locked;
    bool isShown = false;
  };

  explicit Talenttrees(PlayerData& playerData);

  // The talents of the layout, depth first. An index into this list names a talent below.
  const std::vector<Entry>& entries() const { return entries_; }
  Count spar() const { return spar_; }        // gems held
  Count useSpar() const { return useSpar_; }  // points tied up

  // For an available talent. Gives a tip instead when the player holds too few gems for it.
  std::optional<std::string> activation(std::size_t index);
  // Takes every activated talent below it along.
  void unactivation(std::size_t index);
  // The states and the points tied up, from the saved talents: also after an undo.
  void updTalentIsShow();

 private:
  void walk(const std::vector<TalentBranch>& branches, std::optional<std::size_t> parent);
  bool issel(const Id& id) const;

  PlayerData& playerData_;
  std::vector<Entry> entries_;
  Count spar_;
  Count useSpar_ = 0;
};

}  // namespace vesk
