#pragma once

#include "forecast.h"
#include "routes.h"
#include "support/driver.h"
#include "vesk/castle/castle_model.h"

namespace vesk::test {

inline constexpr double kDay = 24 * 3600;

// What one planet took.
struct Chapter {
  int battles = 0;
  int defeats = 0;
  double playSeconds = 0;
  double waitSeconds = 0;
  double longestWait = 0;              // without taking a new place
  std::vector<double> ordinaryLosses;  // shares of a full squad
  std::int64_t arenaRank = 0;
  std::int64_t power = 0;  // of the squad that finished it
  BattleSide squad;        // that squad, at full strength
};

// A sensible player. It reads the save and the tables and fights battles in its head, but changes
// the game by touches alone. It clears each planet before it leaves, buys every upgrade, and comes
// back every few hours while it saves up. It throws when it is stuck.
class Bot : public Driver {
 public:
  explicit Bot(std::uint64_t seed);

  // From an empty folder to the second planet.
  void playTutorial();
  // From the hub. `isDone` is asked between sorties.
  void playUntil(const std::function<bool()>& isDone);
  bool hasWon();  // every boss of the last planet has fallen

  const PlayerData& save() { return game().playerData; }
  const Tables& tables() { return game().tables; }
  const MapRecord& map() { return tables().maps.at(std::max(save().player.mapid, 2)); }

  std::map<int, Chapter> chapters;
  bool hasSeenTheEnd = false;

 private:
  // bot.cpp: time, and finding its way about the screens.
  void record(Chapter& chapter, UnixTime since);
  void waitForMines();
  void note(const std::string& what);
  Node* shown(std::string_view key);  // a screen or a popup
  bool dismissPopup();
  void push(std::string_view key);
  void open(std::string_view key);
  void goTo(const std::string& hubButton);
  void goToHub();
  void awaitBattleEnd();

  // base.cpp: what is done between sorties.
  struct Purchase {
    Id name;
    ItemCounts price;
    std::function<void()> make;
  };
  double worth(const ItemCounts& items);  // in diamonds, at the market
  void tendBase();
  void tendMines();
  void claimHonors();
  std::vector<Purchase> wishes();  // the cheapest first
  void wishForBarracks(std::vector<Purchase>& list);
  void wishForCommander(std::vector<Purchase>& list);
  std::vector<const MarketGood*> goodsToBuy();
  bool buyOneWish();
  bool tradeFor(const ItemCounts& price);
  void buyAtMarket(const Id& good, Count amount, bool isDiamond);
  Count spareDiamonds();

  // fortress.cpp: the squad.
  CastleModel castle() { return {game().playerData, game().bus, game().honors}; }
  std::vector<Id> squadUnits();
  ItemCounts refillPrice();
  void formSquad();
  void recruit();
  void climbArena();
  bool challengeBestRival();
  void lightTalents();
  void lightTalent(Vec2 position);

  // sortie.cpp: on a planet.
  enum class Intent { Pass, Enter, Jump };
  bool isWorthVisiting(const PortRecord& port);
  std::vector<const ItemConf*> partsOnSale(const PortRecord& port);
  const PortRecord* chooseTarget(const Routes& routes, bool isFresh);
  void sortie();
  void explore();
  bool walk(const std::vector<Step>& steps);
  void goHome();
  void playScreens(Intent intent);
  bool answerPage(Intent intent);
  void watchBattle();

  std::string section_;  // the hub's button that led to the open screen
  double waited_ = 0;    // since the last new place
  bool isBold_ = false;  // there is nothing left to save up for
  bool isTowerDue_ = false;
  std::string squadChosenFor_;
  std::int64_t powerAtArenaDefeat_ = 0;
};

}  // namespace vesk::test
