#pragma once

#include <string>

#include "vesk/edit/ids.h"
#include "vesk/edit/kinds.h"
#include "vesk/edit/levels.h"

namespace vesk {

// A row of `itemConf`.
struct ItemConf {
  Id id;
  std::string name;
  std::string desc;
  ItemCounts consume;       // the price of one at a map shop
  bool isDrop = false;      // ordinary loot, lost in a defeat
  bool isShowCity = false;  // may stand on the hub's resource list
  bool isKey = false;       // used up by the place that asks for it
};

struct BuildingLevel {
  int lv = 0;
  std::string desc;
  int conduct = 0;      // of `food`: the worker capacity
  ItemCounts item;      // the price of reaching this level
  int needMineral = 0;  // mines to be owned
};

// A row of `basicConf`.
struct Building : Levels<BuildingLevel> {
  Id id;
  std::string name;
  int sortid = 0;
};

// A row of `cityConf`, "1" to "5".
struct CitySection {
  Id id;
  std::string name;
  ItemCounts consume;  // held, not paid
};

// A row of `make`.
struct TechnologyConf {
  Id id;
  std::string name;
  std::string desc;
  IdSet conditions;  // technologies to be researched first
  ItemCounts need;
  int sortid = 0;
};

// A row of `mineralConf`; its id is its place code.
struct MineConf {
  Id id;
  std::string name;
  std::string itemName;
  std::string nature;  // its richness, in words
  int peopNum = 0;     // workers
  Count yield = 0;     // per mining tick
  Id itemID;
  Id needBasic;
  int sortid = 0;
};

// An entry of `MiningConf`: the capacity and its price in either currency.
struct WarehouseLevel {
  Count totalNum = 0;
  Count money = 0;
  Count diamond = 0;
};

// A row of `shopConf`; its id is the item's.
struct MarketGood {
  Id id;
  std::string name;
  std::string desc;
  Count price = 0;  // 0 is sold for diamonds only
  double priceDiamond = 0;
  double rose = 0;               // the share of `price` that each purchase of the day adds
  int thepricenum = 0;           // the most rises
  IdMap<int> tmpPortConditions;  // place code to map number
  int tmpNumConditions = 0;      // the purchase limit; 0 is none
  int sortid = 0;
};

// Whole amounts, or in an event of the type `gambling` shares of what the player holds.
using ItemAmounts = IdMap<double>;

// A row of `randomeventsConf`.
struct RandomEventConf {
  Id id;
  std::string name;
  std::string desc;
  ItemAmounts cost;
  ItemAmounts cost2;  // another way to pay, or empty
  ItemAmounts item;
  double effect = 0;
  RandomEventType type{};
  ItemCounts Condition;
  int sortid = 0;
  double probability = 0;
  std::string succDesc;
  std::string failDesc;
  std::string confirm;  // "" is no such button
  std::string cancel;
  std::string pic;
};

}  // namespace vesk
