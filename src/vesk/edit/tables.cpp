/*
 * Looks up maps and barracks, and changes market prices in place.
 */
#include "vesk/edit/tables.h"

namespace vesk {

const MapRecord* Tables::GetMapRes(int id) const {
  const auto map = maps.find(id);
  return map == maps.end() ? nullptr : &map->second;
}

const Barracks* Tables::barracksOf(std::string_view unit) const {
  // The rows are sorted by their own id, not by `armsid`, so `find` cannot serve here.
  for (const Barracks& barracks : army) {
    if (barracks.armsid == unit) return &barracks;
  }
  return nullptr;
}

void Tables::setMarketPrice(std::string_view good, Count price) {
  // A good without a row changes nothing.
  for (MarketGood& row : shopConf.rows_) {
    if (row.id == good) row.price = price;
  }
}

}  // namespace vesk
