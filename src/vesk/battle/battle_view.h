#pragma once

#include "vesk/battle/encounter_model.h"

namespace vesk {

class Node;
struct Context;

// The squad against a monster, on top of `parent`, which covers the screen.
void EnterBattle(const Context& context, Node& parent, Encounter encounter);

}  // namespace vesk
