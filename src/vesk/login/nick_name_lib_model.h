#pragma once

#include <string>
#include <vector>

#include "vesk/edit/kinds.h"

namespace vesk {

class SearchPaths;

// The names that the game suggests, at least one. A row of data/nickNameLib.json is an English name
// and its usual Chinese form. Throws DataError.
std::vector<std::string> loadNickNameLib(const SearchPaths& paths, Edition edition);

}  // namespace vesk
