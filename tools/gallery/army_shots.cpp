/*
 * Defines shots of the army, captain and castle screens. `tour` turns a name, an opener, a list of
 * keys and a preparing function into a Shot; when run, it prepares the save, opens the screen and
 * taps its way to the state to show. The preparing functions write straight to the player data, so
 * they have to run before the screen opens.
 */
#include "gallery.h"
#include "vesk/army/army_model.h"

namespace vesk::gallery {
namespace {

// An army some way into the campaign.
void raiseArmy(Stage& stage) {
  PlayerData& playerData = stage.playerData();
  // Lives until the function returns and so spans each change below.
  const SaveAction action(playerData);
  stage.setItems(
      {{"crystal", 320}, {"gas", 210}, {"money", 900}, {"stargem", 4}, {"tavernPass", 1}});
  for (const char* id : {"jipaozhanjia", "acombat2"}) playerData.sqliteUpdateMake(id, true);
  const std::tuple<const char*, int, int> barracks[] = {{"barracksb", 6, 99},
                                                        {"marinesb", 2, 11},
                                                        {"wandersb", 1, 2},
                                                        {"engineegsb", 1, 5},
                                                        {"KroganXinggroom", 1, 33}};
  for (const auto& [id, level, soldiers] : barracks) {
    playerData.sqliteUpdateMapGetArmy(id, level);
    // Soldiers are stored under the id of the unit that a barracks trains and not under the
    // barracks' own, so that id is looked up in the army table.
    playerData.sqliteUpdateMapGetArms(stage.tables().army.at(id).armsid, soldiers);
  }
  for (const char* id : {"Baldwin", "Croftsgreen", "Montgomery"})
    playerData.sqliteUpdateCommander(id);
  playerData.sqliteUpdateCommander("Montgomery", true);
  playerData.player.hero.member = {{"recruit", 99}, {"Kelgzkz", 33}};
  playerData.sqliteUpdateHonor("Exp", 2400);
  playerData.sqliteUpdateHonor("Exploration1", 230, true);
  playerData.sqliteUpdateHonor("gambling", 12);
  playerData.sqliteUpdateHonor("xiaodu", 10, true);
}

using Opener = Handle<> (Navigator::*)();

// Opens a screen over that army and taps the keys in turn.
Shot tour(std::string name, Opener open, const std::vector<std::string>& keys = {},
          const std::function<void(Stage&)>& prepare = raiseArmy) {
  // The lambda copies the opener, keys and preparing function, since it runs after `tour` has
  // returned and its arguments are gone.
  return {std::move(name), [=](Stage& stage) {
            prepare(stage);
            (stage.navigator().*open)();
            // Two seconds pass after opening and 0.6 after each tap, so a tour with two keys ends
            // 3.2 seconds in.
            stage.advance(2);
            for (const std::string& key : keys) {
              stage.tapKey(key);
              stage.advance(0.6);
            }
          }};
}

// Goes by the talent table and so takes in talents that are added to it later.
void lightEveryTalent(Stage& stage) {
  raiseArmy(stage);
  for (const Talent& talent : stage.tables().nebulamiracle) {
    stage.playerData().talenttrees[talent.id] = {true};
  }
}

// The drifters' barracks was advanced before their commander was signed.
void advanceDrifters(Stage& stage) {
  raiseArmy(stage);
  PlayerData& playerData = stage.playerData();
  // The barracks is put at its top level and the money set before `advancedUp` is called on it.
  playerData.sqliteUpdateMapGetArmy("wandersb", stage.tables().army.at("wandersb").topLevel());
  playerData.sqliteUpdateMake("ironfist1", true);
  stage.setItems({{"money", 4900}});
  ArmyModel(playerData, stage.game().bus).advancedUp("wandersb");
}

// Stands alone, without `raiseArmy`: one barracks at level 1 and four recruits.
void buildFirstBarracks(Stage& stage) {
  stage.playerData().sqliteUpdateMapGetArmy("barracksb", 1);
  stage.playerData().sqliteUpdateMapGetArms("recruit", 4);
}

// Shots that name no preparing function start from `raiseArmy`. To name one without any taps, an
// empty key list has to come first.
const Shots kShots{
    tour("army.list", &Navigator::openArmy),
    tour("army.advance", &Navigator::openArmy, {"armyuibarracksb"}),
    tour("captain.list", &Navigator::openCaptain),
    tour("captain.sign", &Navigator::openCaptain, {"captainSimon"}),
    tour("captain.after_advance", &Navigator::openCaptain, {}, advanceDrifters),
    tour("castle.new", &Navigator::openCastle, {}, buildFirstBarracks),
    tour("castle.grown", &Navigator::openCastle, {}, lightEveryTalent),
    tour("castle.recruit", &Navigator::openCastle, {"recruitrecruit", "slider"},
         buildFirstBarracks),
    tour("castle.recruit_talents", &Navigator::openCastle, {"recruitmarines", "slider"},
         lightEveryTalent),
    tour("castle.recruit_full", &Navigator::openCastle, {"recruitrecruit"}),
    tour("castle.commanders", &Navigator::openCastle, {"castleCommander"}),
    tour("castle.appoint", &Navigator::openCastle, {"castleCommander", "commanderUICroftsgreen"}),
    tour("castle.honors", &Navigator::openCastle, {"castleHonor"}),
    tour("castle.honor_details", &Navigator::openCastle, {"castleHonor", "honormap3"}),
};

}  // namespace
}  // namespace vesk::gallery
