/*
 * Stages the talent screen with a given number of gems, with or without all talents lit, writing
 * both to the save before the screen opens. The building and locked shots differ only in their
 * wait, 0.8 against 1.5 seconds, so they depend on how fast the screen builds up.
 */
#include "gallery.h"

namespace vesk::gallery {
namespace {

void open(Stage& stage, Count gems, bool isAllLit = false) {
  stage.setItems({{"stargem", gems}});
  for (const Talent& talent : stage.tables().nebulamiracle) {
    if (isAllLit) stage.playerData().sqliteUpdateTalenttrees(talent.id, true);
  }
  stage.navigator().openTalenttrees([] {});
}

void pan(Stage& stage, Vec2 travel) {
  stage.drag({630, 300}, Vec2{630, 300} + travel);
}

const Shots shots{
    {"talenttrees.building", [](Stage& stage) { open(stage, 0), stage.advance(0.8); }},
    {"talenttrees.locked", [](Stage& stage) { open(stage, 0), stage.advance(1.5); }},
    {"talenttrees.selected",
     [](Stage& stage) {
       open(stage, 12);
       stage.advance(1.5);
       for (const char* id : {"dunPshield", "dunPshield", "yilPjine"}) stage.tapKey(id);
       stage.advance(0.3);
     }},
    {"talenttrees.lit",
     [](Stage& stage) {
       open(stage, 500, true);
       stage.advance(1.5);
       // The drag ends at (1330, 1100) and comes first, so that the tap meets the tree where it
       // has moved.
       pan(stage, {700, 800});
       stage.tapKey("dunPstrong");
     }},
};

}  // namespace
}  // namespace vesk::gallery
