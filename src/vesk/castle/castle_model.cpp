/*
 * Holds the rules of the fortress: what recruits cost, who is in the squad, who commands it and
 * which map a sortie opens. Checks come first and return a Verdict with the reason; past them the
 * player data is changed and written, and several actions also announce the result on the bus. The
 * squad is a list inside the player record, while the soldiers themselves are counted per unit
 * type, so filling the squad has to touch both.
 */
#include "vesk/castle/castle_model.h"

#include <algorithm>

#include "base/text.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/castle/honor_model.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

constexpr char kSortieSeen[] = "castleBattling";

}  // namespace

std::vector<const UnitType*> CastleModel::units() const {
  const Tables& tables = playerData_.tables();
  std::vector<const UnitType*> rows;
  for (const auto& [id, row] : playerData_.army) {
    const Barracks* barracks = tables.army.find(id);
    // Rows without an entry in the tables are skipped, so the `at` that follows works only on
    // barracks that exist there.
    if (barracks && row.ishave) rows.push_back(&tables.arms.at(barracks->armsid));
  }
  std::ranges::stable_sort(rows, std::greater{}, [&](const UnitType* unit) {
    // Compares full stacks, not the soldiers on hand, so recruiting or losing troops does not
    // reorder the list; a change in capacity can.
    return calcPower(tables, {{unit->id, playerData_.unitCapacity(unit->id)}});
  });
  return rows;
}

double CastleModel::getrandomBuyBing() const {
  double share = 0;
  for (const RandomEventConf& event : playerData_.tables().randomeventsConf) {
    if (event.type == RandomEventType::chengben && playerData_.randomEvents.contains(event.id)) {
      // Shares of several running events add up: 0.1 and 0.05 take 0.15 off.
      share += event.effect;
    }
  }
  return share;
}

int CastleModel::freeRoom(std::string_view unit) const {
  // Never negative, even when the troops exceed a capacity that has shrunk. `affordableRecruits`
  // relies on this for its upper bound.
  return std::max(playerData_.unitCapacity(unit) - playerData_.troopCount(unit), 0);
}

std::vector<RecruitPrice> CastleModel::recruitPrices(std::string_view unit, int count) const {
  std::vector<RecruitPrice> prices;
  if (count <= 0) return prices;
  const double share = getrandomBuyBing();
  for (const auto& [item, each] : playerData_.tables().arms.at(unit).consume) {
    const Count full = each * count;
    // The discount is rounded once on the whole amount. At 30 each for 7 soldiers with a share of
    // 0.15, full is 210, the discount 31.5 becomes 31, and 179 is due; rounding per soldier would
    // take off just 28.
    prices.push_back(
        {item, full, static_cast<Count>(roundDown(static_cast<double>(full) * share))});
  }
  return prices;
}

int CastleModel::affordableRecruits(std::string_view unit) const {
  Count most = freeRoom(unit);
  for (const auto& [item, each] : playerData_.tables().arms.at(unit).consume) {
    // Each item can only lower the limit: with room for 40, a stock of 500 at 30 each allows 16,
    // and then 90 at 10 each allows 9. An item that costs 0 sets no limit and must be skipped, or
    // it would divide by zero.
    if (each > 0) most = std::clamp<Count>(playerData_.getItemNum(item) / each, 0, most);
  }
  return static_cast<int>(most);
}

Verdict CastleModel::buyArms(const Id& unit, int count) {
  // Cut to the free room before anything is priced, so the player pays only for soldiers that fit.
  count = std::clamp(count, 0, freeRoom(unit));
  ItemCounts cost;
  std::string paid;
  for (const RecruitPrice& price : recruitPrices(unit, count)) {
    cost[price.item] = price.due();
    paid += fmt::format("{} -{}  ", playerData_.tables().itemConf.at(price.item).name, price.due());
  }
  if (Verdict verdict = canPay(playerData_, cost); !verdict) return verdict;

  const SaveAction action(playerData_);
  playerData_.spendItems(cost, "战争城堡购买兵");
  // Takes the new total for the unit, not the number added.
  playerData_.sqliteUpdateMapGetArms(unit, playerData_.troopCount(unit) + count);
  playerData_.sqliteUpdatePlayer();
  return {true, paid};
}

Verdict CastleModel::oneKeyBuyArms() {
  const Words& words = playerData_.tables().words;
  const std::string& diamond = playerData_.tables().itemConf.at("diamond").name;
  if (!getItemEnough(playerData_, "diamond", kRefillDiamonds)) {
    return {false, words.shortOf(diamond)};
  }
  const UnitStacks& squad = playerData_.player.hero.member;
  // Also true for an empty squad, so no diamonds are spent when there is nobody to fill.
  if (std::ranges::all_of(squad, [&](const UnitStack& stack) { return freeRoom(stack.id) == 0; })) {
    return {false, words.FullStarffed};
  }

  const SaveAction action(playerData_);
  playerData_.sqliteUpdateInitData();
  // The price is flat: one missing soldier costs as much as a whole squad. The writes up to
  // `sqliteUpdateInitDataEnd` belong between it and `sqliteUpdateInitData`.
  for (const UnitStack& stack : squad) {
    playerData_.sqliteUpdateMapGetArmsInitDataAdd(stack.id, playerData_.unitCapacity(stack.id));
  }
  playerData_.addItem("diamond", -kRefillDiamonds, "战争城堡一键补兵");
  playerData_.sqliteUpdatePlayerInitDataAdd();
  playerData_.sqliteUpdateInitDataEnd();
  bus_.fire<Vesk_Events::UpdateInfos>({words.join(diamond, fmt::format("-{}", kRefillDiamonds))});
  bus_.fire<Vesk_Events::UpdateInfos>({words.SupplementarySoldiers});
  return {true};
}

void CastleModel::FillUpArms() {
  const SaveAction action(playerData_);
  for (UnitStack& stack : playerData_.player.hero.member) {
    // The count in the squad list and the unit's own troop count are set together so that they
    // agree.
    stack.num = playerData_.unitCapacity(stack.id);
    playerData_.sqliteUpdateMapGetArms(stack.id, stack.num);
  }
}

bool CastleModel::isInSquad(std::string_view unit) const {
  const UnitStacks& squad = playerData_.player.hero.member;
  return std::ranges::find(squad, unit, &UnitStack::id) != squad.end();
}

Verdict CastleModel::selArms(const Id& unit, bool isOn) {
  const Tables& tables = playerData_.tables();
  UnitStacks& squad = playerData_.player.hero.member;
  Verdict verdict{true};
  // Removing first covers switching off and also prevents duplicates when a member is chosen
  // again. It frees that member's own place too: in a full squad of 3, choosing one of the three
  // again leaves 2, and it is added back at the end.
  std::erase_if(squad, [&](const UnitStack& stack) { return stack.id == unit; });
  if (isOn && std::ssize(squad) < playerData_.squadSize()) {
    squad.push_back({unit, playerData_.troopCount(unit)});
  } else if (isOn) {
    verdict = {false, fillIn(tables.words.CurTeam, playerData_.squadSize())};
  }
  playerData_.sqliteUpdatePlayer();
  // Reads the squad as it now is, so a refused unit is announced as not ready.
  bus_.fire<Vesk_Events::UpdateInfos>({tables.words.join(
      tables.arms.at(unit).name, isInSquad(unit) ? tables.words.Ready : tables.words.notReady)});
  return verdict;
}

bool CastleModel::isShowCommander() const {
  return !playerData_.commander.empty();
}

std::vector<const CommanderConf*> CastleModel::signedCommanders() const {
  std::vector<const CommanderConf*> rows;
  for (const auto& [id, row] : playerData_.commander) {
    const CommanderConf* commander = playerData_.tables().commanderConf.find(id);
    if (commander && row.ishave) rows.push_back(commander);
  }
  std::ranges::stable_sort(rows, std::greater{}, &CommanderConf::sortid);
  return rows;
}

void CastleModel::SetCommander(const Id& id) {
  const Words& words = playerData_.tables().words;
  const CommanderConf& commander = playerData_.tables().commanderConf.at(id);

  const SaveAction action(playerData_);
  for (const auto& [other, row] : playerData_.commander) {
    // Touches just the chosen row and those still marked as selected, which keeps one commander
    // appointed at a time.
    if (other == id || row.issel) playerData_.sqliteUpdateCommander(other, other == id);
  }
  // The squad size depends on the commander, so the squad starts empty and has to be picked again.
  playerData_.player.hero.member.clear();
  playerData_.sqliteUpdatePlayer();
  honors_.addHonor("Commander", commander.star);
  bus_.fire<Vesk_Events::UpdateInfos>(
      {words.join(words.join(words.join(words.Setting, words.Commander), commander.name),
                  fillIn(words.CurTeam, commander.peopNum), Seam::Sentence)});
}

bool CastleModel::isShowtalenttrees() const {
  return playerData_.getItemNum("stargem") >= 1;
}

bool CastleModel::hasUnseenTalentPoints() const {
  // Compares for difference, not growth: after 3 were seen, both 5 and 2 count as unseen.
  return playerData_.isShowTalenttreesblink_portFlag != playerData_.getItemNum("stargem");
}

void CastleModel::markTalentPointsSeen() {
  playerData_.isShowTalenttreesblink_portFlag = playerData_.getItemNum("stargem");
}

bool CastleModel::hasMadeSortie() const {
  return playerData_.player.blink_port.contains(kSortieSeen);
}

std::optional<int> CastleModel::beginSortie() {
  const SaveAction action(playerData_);
  PlayerRecord& player = playerData_.player;
  // The guide waits for the places of map 1. After a lost battle there the squad goes back, and at
  // full strength: nothing can be earned yet to pay for recruits.
  const FlagRow* guide = findRow(playerData_.setting, kSettingGuide);
  // Must be settled before the soldiers are checked, since the free refill is what lets a beaten
  // squad pass that check.
  const bool isGuided = guide && guide->isHave && !holdsTutorialPlaces(playerData_);
  if (isGuided) FillUpArms();
  if (std::ranges::none_of(player.hero.member, [&](const UnitStack& stack) {
        return playerData_.troopCount(stack.id) > 0;
      })) {
    return std::nullopt;
  }
  // insert reports true only the first time, so later sorties skip this write.
  if (player.blink_port.insert(kSortieSeen).second) playerData_.sqliteUpdatePlayer();

  if (isGuided) {
    player.mapid = 1;
  } else if (player.mapid < 2) {
    ++player.mapid;
  }
  return player.mapid;
}

}  // namespace vesk
