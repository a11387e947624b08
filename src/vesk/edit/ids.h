#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace vesk {

// The key of a row. Ids go unchanged into saves and to the arena, so one is never renamed.
using Id = std::string;
using IdSet = std::set<Id, std::less<>>;
template <class Value>
using IdMap = std::map<Id, Value, std::less<>>;

using Count = std::int64_t;

// Item id to amount: the one form of every cost, reward, condition and stock.
using ItemCounts = IdMap<Count>;

}  // namespace vesk
