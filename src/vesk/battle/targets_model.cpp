// Whom an attack, a heal or a bonus reaches.
#include <algorithm>

#include "vesk/battle/combat_model.h"

namespace vesk {

Combat::Units Combat::unitsOf(Camp camp) {
  Units living;
  living.reserve(kSideSlots);
  for (BattleUnit& unit : side(camp)) {
    if (!unit.isDead) living.push_back(&unit);
  }
  return living;
}

// The list must not be empty, or the range would run from 0 to -1.
BattleUnit* Combat::takeAny(Units& list) {
  const auto at = list.begin() + random_.between(0, int(list.size()) - 1);
  BattleUnit* taken = *at;
  list.erase(at);
  return taken;
}

// Shielded units are drawn first, the others once those run out. With a cap of 3, a roll of 3, one
// shielded unit and one other, both are taken, the shielded one first. No defenders give an empty
// result.
Combat::Units Combat::getInjuredHeroK(int cap, Units defenders) {
  // The clock is the battle's own, and no two readings of it are the same.
  random_.seed(seed_ + std::uint64_t(now_) + ++draws_);
  Units shielded;
  std::erase_if(defenders, [&](BattleUnit* unit) {
    if (unit->isShield()) shielded.push_back(unit);
    return unit->isShield();
  });
  const auto count =
      std::min(std::size_t(random_.between(1, cap)), shielded.size() + defenders.size());
  Units drawn(count);
  for (BattleUnit*& pick : drawn) pick = takeAny(shielded.empty() ? defenders : shielded);
  return drawn;
}

// The seed changes just once per battle second, so equal calls within one second draw alike. A
// list that fits is returned whole, in its order.
Combat::Units Combat::selectNumber(int count, Units list) {
  random_.seed(seed_ - std::uint64_t(now_ / kBattleSecond));
  if (std::ssize(list) <= count) return list;
  Units taken;
  while (std::ssize(taken) < count) taken.push_back(takeAny(list));
  return taken;
}

// Wounded means short of soldiers: a stack with lost hit points but its full count is passed over.
// Those with the fewest hit points come first, and equals keep their order in the side.
Combat::Units Combat::getAddBloodTar(BattleUnit& tar, const SkillConf& skill) {
  if (tar.monster) return {&tar};
  Units wounded = unitsOf(tar.camp);
  std::erase_if(wounded, [](const BattleUnit* unit) { return unit->NumCurr >= unit->NumMax; });
  std::ranges::stable_sort(wounded, {}, [](const BattleUnit* unit) { return unit->BloodsCurr; });
  wounded.resize(std::min(wounded.size(), std::size_t(skill.tagNum)));
  return wounded;
}

Combat::Units Combat::getAddAtkTar(BattleUnit& tar, const SkillConf& skill) {
  return selectNumber(skill.tagNum, unitsOf(tar.camp));
}

}  // namespace vesk
