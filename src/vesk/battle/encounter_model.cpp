/*
 * Picks which variant of a monster an encounter meets, by its index or at random.
 */
#include "vesk/battle/encounter_model.h"

#include "base/random.h"
#include "vesk/edit/map_records.h"

namespace vesk {

Id Encounter::chooseMonster(Random& random) const {
  const auto variants = splitVariants(monsterid);
  if (!monsteridx) return random.pick(variants);
  // An index of 0 wraps round to the largest size_t and so fails the bound below too.
  const auto index = std::size_t(*monsteridx) - 1;
  return index < variants.size() ? variants[index] : Id();
}

}  // namespace vesk
