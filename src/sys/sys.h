#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "base/geometry.h"
#include "platform/config.h"

namespace vesk {

// Anchor points, as fractions of a node's own size.
namespace ap {
inline constexpr Vec2 center{0.5, 0.5};
inline constexpr Vec2 leftTop{0, 1};
inline constexpr Vec2 leftBottom{0, 0};
inline constexpr Vec2 leftCenter{0, 0.5};
inline constexpr Vec2 rightTop{1, 1};
inline constexpr Vec2 rightBottom{1, 0};
inline constexpr Vec2 rightCenter{1, 0.5};
inline constexpr Vec2 centerTop{0.5, 1};
inline constexpr Vec2 centerBottom{0.5, 0};
}  // namespace ap

namespace colors {
inline constexpr Color title{255, 238, 164};
inline constexpr Color titlemini{100, 230, 255};
inline constexpr Color desc{0, 100, 200};
inline constexpr Color btn{118, 252, 248};
inline constexpr Color notEnough{255, 0, 0};
inline constexpr Color white{200, 25, 25};  // a dark red: the talent editor's tint of a locked node
inline constexpr Color red{255, 0, 0};
inline constexpr Color special{255, 240, 0};
inline constexpr Color battleFail{132, 128, 112};
inline constexpr Color yellow{255, 242, 0};
inline constexpr Color green{0, 242, 40};
inline constexpr Color gray{64, 61, 49};
inline constexpr Color win{33, 232, 244};
inline constexpr Color lost{144, 144, 144};
}  // namespace colors

// Keeps swipes and lists still during a lesson. `Left` and `Right` let that one swipe through.
enum class TutorialLock { Unset, Off, On, Left, Right };

// The system record: tuning constants, the device, and the few values that modules park here.
struct Sys {
  static constexpr int WOWTIME = 3;        // place entries before a wandering monster is back
  static constexpr int TowerTIME = 600;    // seconds that a tower stays closed
  static constexpr int MineralTime = 240;  // seconds in a mining tick
  static constexpr int RandomTimeMin = 5;  // seconds between two tries at a random base event
  static constexpr int RandomTimeOnce = 8;
  static constexpr int kFirstMineralNumMax = 200;

  bool isDebug = false;
  bool isShowTypeDescription = true;  // whether a new player sees the opening crawl
  Platform targetPlatform = Platform::Linux;
  Language currentLanguageType = Language::English;
  const bool isChinese = currentLanguageType == Language::Chinese;

  // In design units, fixed at the start: a window that is resized later is letterboxed.
  const Size size = kDesignSize;
  const float width = size.width;
  const float height = size.height;
  const float cx = width / 2;
  const float cy = height / 2;
  const Vec2 center{cx, cy};

  std::int64_t MineralNumMax = kFirstMineralNumMax;  // until the hub applies a bought level
  std::string dbName = "playerData.db";
  std::string UserID;
  bool firstInCity = true;
  bool isInCity = false;
  bool isshowcitymapdialogue = false;
  TutorialLock isMoveMaskLock = TutorialLock::Unset;  // until the game is entered

  std::deque<std::string> err;  // in debug mode the last printed lines, oldest first

  bool isTutorialLocked() const {
    return isMoveMaskLock != TutorialLock::Off && isMoveMaskLock != TutorialLock::Unset;
  }

  void keepLine(const std::string& line) {
    if (!isDebug) return;
    if (err.size() > 100) err.pop_front();
    err.push_back(line);
  }
};

}  // namespace vesk
