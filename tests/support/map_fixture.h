#pragma once

#include <string>
#include <string_view>

#include "support/stage.h"
#include "vesk/roam/roam_controller.h"

namespace vesk::test {

// Makes the squad these stacks, in memory and in the file.
void setSquad(Stage& stage, const UnitStacks& squad);
void occupy(Stage& stage, int mapId, std::initializer_list<const char*> codes);
// Puts a map, as its JSON with its texts, in the place of a shipped one until the game is reopened.
void useMap(Stage& stage, int mapId, const std::string& json);

// Opens a map, without its intro and refill, and waits until it takes taps or its resumed cell has
// opened a screen.
void openMap(Stage& stage, int mapId);
// Taps one step for each of the letters u, d, l and r, and waits for the squad to arrive.
void walk(Stage& stage, std::string_view steps);

}  // namespace vesk::test
