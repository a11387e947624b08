// The base near the end of the game: long lists, long names and large numbers.
#include "gallery.h"

namespace vesk::gallery {
namespace {

void becomeVeteran(Stage& stage) {
  const Tables& tables = stage.tables();
  PlayerData& playerData = stage.playerData();
  // Named so that it lives until the function returns and spans all the writes below; an unnamed
  // temporary would be destroyed at the end of its own statement.
  const SaveAction action(playerData);
  for (const ItemConf& item : tables.itemConf) playerData.addItem(item.id, 1);
  stage.setItems({{"money", 12'345'678}, {"crystal", 987'654}, {"gas", 4321}, {"stargem", 483}});
  playerData.player.blackshop = true;
  playerData.player.wizard.isEnd = false;  // keeps visitors away
  playerData.sqliteUpdateBasic("food", 6);
  playerData.sqliteUpdateBasic("xingjikc");
  playerData.sqliteUpdateSetting(kSettingMiningLevel, true, 8);
  for (const MineConf& mine : tables.mineralConf) playerData.sqliteUpdateMineral(mine.id, 1);
  for (const CommanderConf& commander : tables.commanderConf) {
    // The comparison is the flag, so the one commander with this id gets true and the others
    // false.
    playerData.sqliteUpdateCommander(commander.id, commander.id == "Chesterton");
  }
  // Each line in its last form, one level short of the top.
  for (const Barracks& barracks : tables.army) {
    const bool isLast = barracks.advancedId.empty();
    // `isLast` counts as 1 here: with a top level of 10, a line with no further form stops at 9,
    // while one that can still advance gets 10. The floor of 1 keeps a last form with a single
    // level valid for `level(lv)`.
    const int lv = std::max(1, barracks.topLevel() - isLast);
    playerData.sqliteUpdateMapGetArmy(barracks.id, lv, isLast);
    playerData.sqliteUpdateMapGetArms(barracks.armsid, barracks.level(lv).peoplenum - 1);
    // Marks what each level up to `lv` needs, not just the current one, so the record has no gaps
    // below it.
    for (int level = 1; level <= lv; ++level) {
      for (const Id& id : barracks.level(level).needitemid) playerData.sqliteUpdateMake(id, true);
    }
  }
  playerData.player.hero.member = {{"Kelgzkz"}, {"Fytanke"}, {"Kuangzs"}};
  stage.clock.advance(3 * 3600);
}

// The lambda copies `open` and `key`, since it runs after this call has returned and its
// parameters are gone. An empty key leaves the page as `open` shows it.
Shot veteran(std::string name, Handle<> (Navigator::*open)(), const std::string& key = {}) {
  return {std::move(name), [=](Stage& stage) {
            becomeVeteran(stage);
            (stage.navigator().*open)();
            if (!key.empty()) stage.tapKey(key);
            stage.advance(1.1);
          }};
}

const Shots kShots{
    veteran("veteran.hub", &Navigator::openCity),
    veteran("veteran.mining", &Navigator::openCity, "cityrightBtn"),
    veteran("veteran.technology", &Navigator::openTechnology),
    veteran("veteran.army", &Navigator::openArmy),
    veteran("veteran.castle", &Navigator::openCastle),
    veteran("veteran.commanders", &Navigator::openCastle, "castleCommander"),
};

}  // namespace
}  // namespace vesk::gallery
