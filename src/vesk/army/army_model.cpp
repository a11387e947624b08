/*
 * Decides which barracks are on offer and what they may buy, and carries out the purchases. The
 * rules read saved rows against the tables: isShowArmy says whether a barracks is on offer, isLvUp
 * adds technologies and payment, and isAdvanced applies isLvUp to the advanced form. lvUp and
 * advancedUp check first, then share buyNextLevel and announce. A saved row has both a level and
 * an ishave flag, and an advanced-away barracks keeps its level with the flag off.
 */
#include "vesk/army/army_model.h"

#include <fmt/core.h>

#include <algorithm>
#include <tuple>

#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

constexpr char kSource[] = "军事基地";
constexpr char kFirstBarracks[] = "barracksb";

}  // namespace

int ArmyModel::savedLevel(std::string_view id) const {
  const LevelRow* row = findRow(playerData_.army, id);
  return row ? row->lv : 0;
}

bool ArmyModel::isOwned(std::string_view id) const {
  const LevelRow* row = findRow(playerData_.army, id);
  return row && row->ishave;
}

bool ArmyModel::isResearched(std::string_view technology) const {
  const FlagRow* row = findRow(playerData_.make, technology);
  return row && row->isHave;
}

// A barracks never built has level 0 and so is not at the top.
bool ArmyModel::isAtTop(const Barracks& barracks) const {
  return savedLevel(barracks.id) >= barracks.topLevel();
}

bool ArmyModel::isShowArmy(std::string_view id, Offer offer) const {
  const Barracks* barracks = playerData_.tables().army.find(id);
  if (!barracks) return false;
  // A saved row settles the matter: an owned barracks shows, an advanced-away one does not. The
  // conditions below are only for barracks without a row.
  if (const LevelRow* row = findRow(playerData_.army, id)) return row->ishave;
  // In a plain offer an advanced form stays hidden while its base is unbuilt or still owned.
  // Offer::Advancement skips this test, since the base is still owned at the moment of advancing.
  if (offer == Offer::Plain && !barracks->advancedUpperId.empty()) {
    const LevelRow* base = findRow(playerData_.army, barracks->advancedUpperId);
    if (!base || base->ishave) return false;
  }
  if (playerData_.army.contains(barracks->advancedId)) return false;
  if (!getItemEnough(playerData_, barracks->showItem)) return false;
  // Asking for level 1 of the first barracks waives the whole requirement.
  if (const int* level = findRow(barracks->needarmid, kFirstBarracks); level && *level == 1) {
    return true;
  }
  // A barracks that was advanced away still counts, or advancing would close a whole line for good.
  return std::ranges::all_of(
      barracks->needarmid, [&](const auto& need) { return savedLevel(need.first) >= need.second; });
}

// Refuses without a tip when there is no next level or the barracks is not on offer. Missing
// technologies are all gathered into one tip, and payment is only looked at once none is missing,
// so a tip never mixes the two.
Verdict ArmyModel::isLvUp(std::string_view id, Offer offer) const {
  const Tables& tables = playerData_.tables();
  const BarracksLevel* next = tables.army.at(id).levelAfter(savedLevel(id));
  if (!next || !isShowArmy(id, offer)) return {};
  std::string tip;
  for (const Id& technology : next->needitemid) {
    if (isResearched(technology)) continue;
    tip = tables.words.join(tip, tables.words.shortOf(tables.make.at(technology).name), Seam::Item);
  }
  return tip.empty() ? canPay(playerData_, next->conditions) : Verdict{false, tip};
}

bool ArmyModel::isAdvanced(std::string_view id) const {
  const auto& army = playerData_.tables().army;
  const Barracks& barracks = army.at(id);
  // The table check comes first because isLvUp looks the id up with at, and a barracks may have no
  // advanced form.
  return army.contains(barracks.advancedId) && isAtTop(barracks) && isOwned(id) &&
         isLvUp(barracks.advancedId, Offer::Advancement);
}

bool ArmyModel::isShowAdvanced(std::string_view id) const {
  const Barracks& barracks = playerData_.tables().army.at(id);
  return isAtTop(barracks) && isOwned(barracks.advancedId);
}

bool ArmyModel::canImproveAny() const {
  return std::ranges::any_of(playerData_.tables().army,
                             [&](const Barracks& barracks) { return canImprove(barracks.id); });
}

const BarracksLevel* ArmyModel::nextPurchase(std::string_view id) const {
  const auto& army = playerData_.tables().army;
  const Barracks& barracks = army.at(id);
  // Below the top this is the next own level: saved level 2 of 5 gives level 3. At level 5 it is
  // level 1 of the advanced form, or null without one.
  if (!isAtTop(barracks)) return barracks.levelAfter(savedLevel(id));
  const Barracks* advanced = army.find(barracks.advancedId);
  return advanced ? &advanced->level(1) : nullptr;
}

std::vector<const Barracks*> ArmyModel::listed() const {
  std::vector<const Barracks*> rows;
  for (const Barracks& barracks : playerData_.tables().army) {
    if (isShowArmy(barracks.id) && !isShowAdvanced(barracks.id)) rows.push_back(&barracks);
  }
  std::ranges::stable_sort(rows, {}, [&](const Barracks* barracks) {
    // False sorts before true: those that can be improved come first, then those below their top
    // level, then by sortid. So a barracks ready to advance follows those ready to level up.
    return std::tuple(!canImprove(barracks->id), isAtTop(*barracks), barracks->sortid);
  });
  return rows;
}

// Gives the unit's new count: a new level fills it for free.
int ArmyModel::buyNextLevel(const Barracks& barracks) {
  // Level and price are fixed before anything is written. Nothing is checked here, so callers must
  // have had a yes from isLvUp.
  const int lv = savedLevel(barracks.id) + 1;
  const BarracksLevel& level = barracks.level(lv);
  playerData_.spendItems(level.conditions, kSource);
  playerData_.sqliteUpdateMapGetArmy(barracks.id, lv);
  playerData_.sqliteUpdateMapGetArms(barracks.armsid, level.peoplenum);
  return level.peoplenum;
}

void ArmyModel::announce(const Barracks& barracks) {
  const Words& words = playerData_.tables().words;
  // Reads the level back from the saved data, so it has to run after buyNextLevel.
  const int lv = savedLevel(barracks.id);
  const std::string level = words.join(words.join(std::to_string(lv), words.Lv), barracks.name);
  bus_.fire<Vesk_Events::UpdateInfos>(
      {words.join(level, words.join(words.BuildSuccess, barracks.level(lv).desc))});
}

Verdict ArmyModel::lvUp(std::string_view id, bool isTutorialLocked) {
  // A refusal returns before the save action opens, so nothing has been spent or written by then.
  if (Verdict verdict = isLvUp(id); !verdict) return verdict;
  const Barracks& barracks = playerData_.tables().army.at(id);
  const SaveAction action(playerData_);
  const int count = buyNextLevel(barracks);
  UnitStacks& squad = playerData_.player.hero.member;
  // The size is taken after the purchase, so 1 means that this barracks has the only row.
  if (isTutorialLocked && squad.empty() && playerData_.army.size() == 1) {
    squad.push_back({barracks.armsid, count});
  }
  playerData_.sqliteUpdatePlayer();
  announce(barracks);
  return {true};
}

Verdict ArmyModel::advancedUp(std::string_view id) {
  const auto& army = playerData_.tables().army;
  const Barracks& base = army.at(id);
  const Barracks* advanced = army.find(base.advancedId);
  if (!advanced || !isAtTop(base) || !isOwned(id)) return {};
  if (Verdict verdict = isLvUp(advanced->id, Offer::Advancement); !verdict) return verdict;

  const SaveAction action(playerData_);
  // The base keeps its top level while it gives up ownership, so a barracks that needs it at level
  // 3, say, still finds that level in savedLevel.
  playerData_.sqliteUpdateMapGetArmy(base.id, base.topLevel(), false);
  const int count = buyNextLevel(*advanced);
  UnitStacks& squad = playerData_.player.hero.member;
  // Only a squad that holds the base's unit changes. The new unit joins at the end: a, base, c
  // becomes a, c, advanced.
  if (const auto old = std::ranges::find(squad, base.armsid, &UnitStack::id); old != squad.end()) {
    squad.erase(old);
    squad.push_back({advanced->armsid, count});
  }
  playerData_.sqliteUpdatePlayer();
  announce(*advanced);
  return {true};
}

}  // namespace vesk
