#pragma once

#include <functional>

#include "vesk/battle/talent_model.h"

namespace vesk {

class CastleModel;
class Node;
struct Context;
struct UnitType;

// The recruit dialog of one unit type, over `parent`.
void productionSoldiers(const Context& context, Node& parent, CastleModel& model,
                        const UnitType& unit, const ClassTalents& talents,
                        std::function<void()> onRecruited);

}  // namespace vesk
