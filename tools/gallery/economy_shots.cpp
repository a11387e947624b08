/*
 * Stages the basic, technology, blackshop and crawl screens. The openers fill the save first and
 * navigate afterwards, so a screen is built from the finished state. Each opener serves twice, as
 * a shot of its own and through tapped, which adds one tap, while crawl drives a single sequence
 * and stops at a chosen point.
 */
#include "gallery.h"

namespace vesk::gallery {
namespace {

void openBasic(Stage& stage) {
  stage.setItems({{"money", 700}, {"crystal", 320}, {"gas", 40}});
  auto mine = stage.tables().mineralConf.begin();
  // The postfix step hands over the current record's id and then moves on, so the first ten
  // records are written; the table must hold at least that many.
  for (int owned = 0; owned < 10; ++owned) stage.playerData().sqliteUpdateMineral(mine++->id, 0);
  stage.playerData().sqliteUpdateBasic("food", 2);
  stage.navigator().openBasic();
}

void openTechnology(Stage& stage) {
  stage.setItems({{"crystal", 150}, {"gas", 60}, {"reactorbhnnn", 1}});
  for (const char* id : {"laboratoryb", "reactorb", "reactorbb"}) {
    stage.playerData().sqliteUpdateMake(id, true);
  }
  stage.navigator().openTechnology();
}

void openMarket(Stage& stage) {
  stage.setItems({{"money", 2600}});
  stage.playerData().sqliteUpdateMapPort(3, "M", {}, true);
  stage.navigator().openBlackshop();
  stage.tapKey("blackshopkuerzuobiao");
  stage.advance(2.2);
}

// A screen, and the same just after a tap.
Shot tapped(std::string name, void (*open)(Stage&), const std::string& key) {
  // Capturing by value copies the string behind key, which matters because the shot runs after the
  // caller's temporary is gone.
  return {std::move(name), [=](Stage& stage) {
            open(stage);
            stage.tapKey(key);
            stage.advance(0.6);
          }};
}

Shot crawl(std::string name, int stop) {
  // A stop of 1 ends at the OpenPower text and 2 at the OpenRobot text, each before its tap; 3
  // runs through to the end.
  return {std::move(name), [=](Stage& stage) {
            stage.frameSeconds = 0.1;
            stage.navigator().openCrawl();
            stage.waitForText(stage.words().OpenPower);
            if (stop == 1) return;
            stage.tapText(stage.words().OpenPower);
            stage.waitForText(stage.words().OpenRobot);
            if (stop == 2) return;
            stage.tapText(stage.words().OpenRobot);
            stage.waitForKey("crawlEnd");
          }};
}

const Shots kShots{
    {"basic.list", openBasic},
    tapped("basic.built", openBasic, "basicxingjikc"),
    {"technology.list", openTechnology},
    tapped("technology.bought", openTechnology, "makereactorbbb"),
    {"blackshop.list", openMarket},
    tapped("blackshop.packs", openMarket, "diamondcrystal"),
    crawl("crawl.captions", 1),
    crawl("crawl.report", 2),
    crawl("crawl.robot", 3),
    {"crawl.back",
     [](Stage& stage) {
       // Borrows the staging of crawl.captions; this nameless Shot is not registered.
       crawl("", 1).arrange(stage);
       stage.press(Key::Back);
       stage.advance(0.6);
     }},
};

}  // namespace
}  // namespace vesk::gallery
