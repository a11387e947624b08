/*
 * Tries out the developer panel that a debug build adds to the city screen. DeveloperPanel starts
 * a stage with debugging on and opens the panel, so each of its tests begins there; the plain test
 * above them shows that a default stage has none of it. The tests fill in boxes, press the panel's
 * buttons and check the save, the screen and the speed of the game clock.
 */
#include <gmock/gmock.h>

#include "engine/edit_box.h"
#include "support/stage.h"

namespace vesk::test {
namespace {

using testing::ElementsAre;

struct DeveloperPanel : testing::Test, Stage {
  DeveloperPanel() : Stage({.config = {.isDebug = true}}) {
    navigator().openCity();
    tapKey("debug");
  }
  void fill(const char* key, std::string_view text) {
    // Typing adds to what is in the box, so it is emptied first. The cast throws if the key does
    // not belong to an edit box.
    dynamic_cast<EditBox&>(byKey(key)).setText("");
    tapKey(key);
    type(text);
    press(Key::Enter);
  }
};

TEST(DeveloperTools, AreNotInAPlayersBuild) {
  Stage stage;
  stage.navigator().openCity();
  EXPECT_FALSE(stage.findKey("debug"));
  EXPECT_FALSE(stage.findKey("speed"));
}

TEST_F(DeveloperPanel, SavesWhatIsValidAndStaysOpenOverABadItem) {
  const UnitType& unit = *tables().arms.begin();
  fill("unitId", unit.id);
  fill("unitCount", "7");
  fill("itemId", "gold");
  EXPECT_TRUE(showsText(unit.name));
  EXPECT_TRUE(showsText("not have"));
  tapKey("debugClose");
  EXPECT_THAT(toasts(), ElementsAre("debugUI save fail 数据保存错误"));
  // The unit was saved although the item beside it was refused: the parts are judged one by one.
  EXPECT_EQ(save.row("SELECT armsid, num FROM arms"), unit.id + "|7");

  fill("itemId", "crystal");
  // A number followed by a letter is no number at all; the crystals keep their starting 10.
  fill("itemCount", "12x");
  tapKey("debugClose");
  EXPECT_EQ(save.item("crystal"), 10);
  fill("itemCount", "1234");
  tapKey("debugClose");
  EXPECT_EQ(save.item("crystal"), 1234);
  EXPECT_FALSE(findKey("debugPanel"));
  EXPECT_TRUE(findText("1234", &byKey("resources")));
}

TEST_F(DeveloperPanel, TheSpeedGoesRoundAndTheLogCanBeRead) {
  for (const int factor : {2, 3, 4, 5, 6, 1}) {
    tapKey("speed");
    EXPECT_EQ(engine().scheduler().timeScale(), factor);
    EXPECT_THAT(texts(&byKey("speed")), ElementsAre(std::to_string(factor)));
  }
  game().log.print("the newest line");
  tapText("err");
  EXPECT_LT(byText("the newest line").worldBox().maxY(), 960);
  tapText("close");
  EXPECT_FALSE(findKey("printedLines"));
}

TEST_F(DeveloperPanel, StagesABattleAgainstAMonsterOfTheChosenMap) {
  // The monster lives on map 6 alone, so the first attempt, made before a map is chosen, has to
  // fail.
  game().tables.maps[6].monster = {
      "monster",
      {{.id = "ogre", .pic = "icon_gun.png", .blood = 1, .speed = 2, .num = 1, .skill = "Burn"}}};
  fill("monsterId", "ogre");
  tapText("战斗测试");
  EXPECT_TRUE(showsText("当前地图没有这个怪物!!!"));
  EXPECT_FALSE(findKey("battle"));
  tap({320, 480});

  fill("mapId", "6");
  const unsigned commits = save.commits();
  tapText("战斗测试");
  EXPECT_TRUE(findKey("card5"));
  EXPECT_FALSE(findKey("card6"));
  // Longer frames bring the battle to its end within the frames allowed.
  frameSeconds = 0.1;
  waitForKey("banner", 600);
  advance(5);
  tap({320, 480});
  EXPECT_FALSE(findKey("battle"));
  // A staged battle leaves the save untouched.
  EXPECT_EQ(save.commits(), commits);
}

TEST_F(DeveloperPanel, ListsItemSourcesAndDeletesTheSave) {
  tapText("物品来源统计");
  EXPECT_TRUE(showsText("+xinitxDiamond"));
  tap({320, 480});
  tapText("删除数据");
  EXPECT_FALSE(exists(playerData().dbPath()));
  // Closing normally saves, but the file is gone now, so the panel asks for a restart instead.
  tapKey("debugClose");
  EXPECT_TRUE(showsText("删除数据后需要重启游戏"));
}

}  // namespace
}  // namespace vesk::test
