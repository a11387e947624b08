#include <gmock/gmock.h>

#include "support/newcomer.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/roam/roam_controller.h"

namespace vesk {
namespace {

using testing::IsEmpty;

// The code point that starts at `at`, which moves past it.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  const int trail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t point = trail == 0 ? lead : lead & (0x3F >> trail);
  for (int i = 0; i < trail && at < text.size(); ++i) {
    point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return point;
}

bool isChinese(char32_t point) {
  return (point >= 0x3000 && point <= 0x303F) ||  // 。、「」
         (point >= 0x3400 && point <= 0x9FFF) ||  // the characters
         (point >= 0xFF00 && point <= 0xFFEF);    // ：，（）！
}

bool isDigit(char32_t point) {
  return point >= '0' && point <= '9';
}

// Whether an ASCII blank follows a Chinese word where the edition joins without one: before
// another Chinese word, as in "新兵营 升至1级", or before a count, as in "水晶 X10" or "数量 3/5";
// or an ASCII colon follows one, as in "钻石:".
bool hasWesternBlank(std::string_view text) {
  bool afterChinese = false;
  bool blanks = false;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t point = nextCodePoint(text, at);
    if (point == ' ') {
      blanks = afterChinese;
      continue;
    }
    if (point == ':' && afterChinese) return true;
    if (blanks && (isChinese(point) || isDigit(point))) return true;
    if (blanks && std::u32string_view(U"+-xX").find(point) != std::u32string_view::npos) {
      std::size_t next = at;
      if (next < text.size() && isDigit(nextCodePoint(text, next))) return true;
    }
    afterChinese = isChinese(point);
    blanks = false;
  }
  return false;
}

TEST(PlayedTexts, TheCheckFindsABlankAfterAChineseWordBeforeAWordOrACount) {
  for (const char* text :
       {"新兵营 升至1级", "水晶不足  燃气不足", "统帅：赵 签约成功。", "（完） 继续", "数量 3/5",
        "水晶 X10", "购买水晶 +100", "钻石  x50", "钻石:", "当前等级: 3"}) {
    EXPECT_TRUE(hasWesternBlank(text)) << text;
  }
  for (const char* text : {"新兵营升至1级", "数量：3/5", "X10 水晶", "水晶X10", "Tester 你好",
                           "一\n二", "小队 Xeno", "钻石：20", "12:30"}) {
    EXPECT_FALSE(hasWesternBlank(text)) << text;
  }
}

// A Chinese player who goes from the first screen through the tutorial and on to the base's
// screens, with the log at the bottom, sees no Western blank between two words.
TEST(PlayedTexts, TheChineseEditionShowsNoBlankBetweenChineseWordsFromTheFirstScreenOn) {
  test::Driver driver({.language = Language::Chinese, .height = 853});
  std::set<std::string> faulty;
  std::size_t looks = 0;
  const auto look = [&] {
    ++looks;
    for (const std::string& text : driver.texts()) {
      if (hasWesternBlank(text)) faulty.insert(text);
    }
  };
  driver.start();
  bool hasRestarted = false;
  test::Newcomer(driver).playTutorial([&] {
    look();
    // Once in the first sortie, as a returning player meets it.
    if (!hasRestarted && driver.findKey("place")) {
      hasRestarted = true;
      driver.reopen();
      driver.start();
    }
  });
  ASSERT_TRUE(hasRestarted);

  // Beyond the tutorial: a signing, an appointment, a purchase at the market and the recruits'
  // page, and the screens that show them.
  Game& game = driver.game();
  PlayerData& playerData = game.playerData;
  {
    const SaveAction action(playerData);
    for (const char* item : {"money", "crystal", "gas", "tavernPass"}) {
      playerData.addItem(item, 100000);
    }
  }
  const auto tapAndLook = [&](std::string_view key) {
    // A visitor of the base may call at any time.
    if (driver.findKey("randomEvent")) {
      look();
      driver.tapKey("cancel");
    }
    driver.tapKey(key);
    driver.advance(0.5);
    look();
  };
  game.roam->closeMap();
  driver.waitForKey("hub");
  look();
  game.navigator.openCaptain();
  driver.advance(1);
  look();
  tapAndLook("captainBaldwin");
  tapAndLook("confirm");
  driver.advance(3);
  game.navigator.openCastle();
  driver.advance(1);
  look();
  tapAndLook("castleCommander");
  driver.advance(1);
  tapAndLook("commanderUIBaldwin");
  tapAndLook("confirm");
  driver.advance(5);
  look();
  game.navigator.openBlackshop();
  driver.advance(1);
  look();
  tapAndLook("blackshopcrystal");
  game.navigator.openCastle();
  driver.advance(1);
  tapAndLook("recruitrecruit");
  EXPECT_GT(looks, 100U);
  EXPECT_THAT(faulty, IsEmpty());
}

// Each hand on the map, tapped where it stands, takes the squad a step nearer the marker: on the
// first sortie from its start, and after a restart in the middle of it.
TEST(MapTutorial, EachHandLeadsTheSquadTowardTheMarker) {
  for (const bool restarts : {false, true}) {
    SCOPED_TRACE(restarts ? "resumed" : "from the start");
    test::Driver driver;
    int led = 0;
    bool hasRestarted = false;
    std::string stray;
    const auto distance = [&] {
      const Vec2 way = driver.findFrames("wizard_target.png").at(0)->worldBox().center() -
                       driver.byKey("squad").worldBox().center();
      return std::abs(way.x) + std::abs(way.y);
    };
    driver.start();
    test::Newcomer(driver).playTutorial([&] {
      if (!stray.empty() || !driver.findKey("map")) return;
      if (driver.findKey("place") || driver.findKey("battlePrompt") || driver.findKey("story")) {
        if (restarts && !std::exchange(hasRestarted, true)) {
          driver.reopen();
          driver.start();
        }
        return;
      }
      const Roam& roam = *driver.game().roam;
      // The next hand may come with the step that the last one taught.
      while (Node* hand = driver.findKey("hand", &driver.byKey("map"))) {
        ASSERT_TRUE(driver.advanceUntil([&] { return !roam.isMoveLock(); }));
        const float before = distance();
        const Cell cell = roam.sortie.cell;
        const std::string says = driver.texts(hand).at(0);
        driver.tap(hand->parent()->toWorld(hand->position()));
        driver.advance(0.6);
        if (roam.sortie.cell == cell || distance() >= before) return void(stray = says);
        ++led;
      }
    });
    EXPECT_EQ(stray, "");
    EXPECT_EQ(hasRestarted, restarts);
    EXPECT_TRUE(restarts || led == 2) << led;
  }
}

}  // namespace
}  // namespace vesk
