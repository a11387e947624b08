#pragma once

#include <filesystem>
#include <vector>

#include "vesk/playerdata/player_state.h"

namespace vesk {

struct Tables;

// Both create the tables that the file lacks, but only after everything else has been read, so a
// file that they cannot read stays untouched. Both throw std::exception, saying why. `readSave`
// takes only an empty file for a new save, and refuses one that fails SQLite's integrity check.
PlayerState readSave(const std::filesystem::path& file, const Tables& tables);
std::vector<FogRow> readFog(const std::filesystem::path& file, int mapid);

}  // namespace vesk
