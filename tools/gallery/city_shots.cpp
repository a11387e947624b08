/*
 * Stages the pictures of the city by writing a save state, opening the city and tapping through to
 * a panel. All shots except city.first pass through settle, directly or by way of hub or mining,
 * so a change there shows up in nearly the whole set. What a shot writes before that call must be
 * something settle leaves alone, and what it wants to override must be written after it.
 */
#include "gallery.h"
#include "vesk/city/city_controller.h"

namespace vesk::gallery {
namespace {

// Every section open, and mines of each kind at work for `minutes`.
void settle(Stage& stage, int minutes) {
  PlayerData& playerData = stage.playerData();
  stage.setItems({{"money", 12840},
                  {"crystal", 3210},
                  {"gas", 875},
                  {"stargem", 6},
                  {"transfer", 2},
                  {"sciencePass", 1},
                  {"tavernPass", 1},
                  {"RobertsonBeck", 1},
                  {"reactorbhnn", 3}});
  playerData.player.blackshop = true;
  playerData.player.wizard.isEnd = false;  // keeps visitors away
  for (const char* building : {"food", "xingjikc"}) playerData.sqliteUpdateBasic(building);
  for (const char* mine : {"A1", "A13", "B5", "C3"}) {
    playerData.sqliteUpdateMineral(mine, 1);
    // The entry joins the prefix and the mine, as in "miningA1". The two mines below are recorded
    // with 0 and get no entry.
    playerData.player.blink_port.insert(Id("mining") + mine);
  }
  for (const char* mine : {"B1", "C6"}) playerData.sqliteUpdateMineral(mine, 0);
  // The clock takes seconds, so 38 minutes become 2280. It moves once the mines are recorded and
  // before the city opens, so the screen is built with that time already gone.
  stage.clock.advance(minutes * 60);
  stage.navigator().openCity();
  stage.context().updateInfos(stage.words().MapComeDesc);
  stage.context().updateInfos(stage.words().OffLineDesc);
}

void hub(Stage& stage) {
  settle(stage, 0);
  stage.advance(2.9);
}

void mining(Stage& stage, int minutes) {
  settle(stage, minutes);
  stage.tapKey("cityrightBtn");
  stage.advance(1.1);
}

void visitor(Stage& stage, const char* id, ItemCounts cost, ItemCounts cost2 = {}) {
  hub(stage);
  stage.game().city->randomeventsUI(
      {&stage.tables().randomeventsConf.at(id), std::move(cost), std::move(cost2)});
}

void pressOnHub(Stage& stage, const char* key) {
  hub(stage);
  stage.tapKey(key);
}

const Shots kShots{
    {"city.hub", hub},
    {"city.first",
     [](Stage& stage) {
       stage.setStep(WizardStep::Build);
       stage.navigator().openCity();
       stage.advance(8);
     }},
    {"city.mining", [](Stage& stage) { mining(stage, 38); }},
    {"city.mining_full", [](Stage& stage) { mining(stage, 600); }},
    {"city.mining_farmers",
     [](Stage& stage) {
       // settle does not touch A18, so this record is still there when the city opens.
       stage.playerData().sqliteUpdateMineral("A18", 0);
       mining(stage, 38);
       stage.tapKey("miningUIA18");
       stage.advance(0.6);
     }},
    {"city.capacity",
     [](Stage& stage) {
       mining(stage, 0);
       // Comes after mining, because settle puts money at 12840 and would overwrite the 999.
       stage.setItems({{"money", 999}});
       stage.tapKey("upgrade");
     }},
    {"city.capacity_top",
     [](Stage& stage) {
       stage.playerData().sqliteUpdateSetting(kSettingMiningLevel, true, 8);
       mining(stage, 0);
       stage.tapKey("upgrade");
     }},
    {"city.visitor",
     [](Stage& stage) {
       visitor(stage, "gambling", {{"money", 2568}});
     }},
    {"city.visitor_choice",
     [](Stage& stage) {
       visitor(stage, "chengben2", {{"crystal", 3000}, {"gas", 1500}}, {{"diamond", 12}});
     }},
    {"city.settings",
     [](Stage& stage) {
       stage.game().city->setSound(false);
       pressOnHub(stage, "settings");
     }},
    {"city.share", [](Stage& stage) { pressOnHub(stage, "share"); }},
    {"city.debug", [](Stage& stage) { pressOnHub(stage, "debug"); }, true},
    {"city.debug_sources",
     [](Stage& stage) {
       // The closing true of this entry reaches the stage as config.isDebug.
       pressOnHub(stage, "debug");
       stage.tapText("物品来源统计");
     },
     true},
    {"city.debug_log",
     [](Stage& stage) {
       hub(stage);
       stage.tapText("err");
     },
     true},
};

}  // namespace
}  // namespace vesk::gallery
