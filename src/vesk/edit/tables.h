#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vesk/edit/army_records.h"
#include "vesk/edit/city_records.h"
#include "vesk/edit/map_records.h"
#include "vesk/edit/table.h"
#include "vesk/edit/words.h"

namespace vesk {

class SearchPaths;

// A row of `pic`: a frame, by its role.
struct NamedPicture {
  Id id;
  std::string res;
  std::string desc;
};

inline constexpr int kLastMap = 5;

// The rules and texts of one edition. See docs/data.md.
struct Tables {
  Edition edition{};
  Table<UnitType> arms;
  Table<Barracks> army;
  Table<Building> basicConf;
  Table<CitySection> cityConf;
  Table<CommanderConf> commanderConf;
  Table<HonorConf> honorConf;
  Table<ItemConf> itemConf;
  Table<TechnologyConf> make;
  Table<MineConf> mineralConf;
  std::vector<WarehouseLevel> MiningConf;  // level 1 first
  Table<MarketGood> shopConf;
  Table<SkillConf> skill;
  Table<RandomEventConf> randomeventsConf;
  Table<Talent> nebulamiracle;
  TalentLayout talenttreesConf;
  Table<NamedPicture> pic;
  std::map<ArmsClass, std::string> icons;
  std::map<ArmsClass, std::string> icons2;  // lit, while the unit casts
  Words words;
  std::map<int, MapRecord> maps;

  // Null for a number that names no map.
  const MapRecord* GetMapRes(int id) const;
  // The barracks that trains a unit type; null when there is none.
  const Barracks* barracksOf(std::string_view unit) const;

  // The one rule that changes after loading: some store channels sell two goods for less.
  void setMarketPrice(std::string_view good, Count price);
};

// Names the file, the place in it and what is wrong there.
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads data/rules and data/text through the search paths. Throws DataError.
Tables loadTables(const SearchPaths& paths, Edition edition);
// The interface texts alone, for what is shown before the tables are read. Throws DataError.
Words loadWords(const SearchPaths& paths, Edition edition);

}  // namespace vesk
