/*
 * Plays whole chains of events at a map place through the game's own screens and checks what ends
 * up on screen, in memory and in the save file. A test builds a place whose event records point to
 * each other by "nextid", walks the squad onto it and taps through the pages; "0" ends a chain.
 * The file and memory are compared separately, because several tests make a write fail through
 * refused tables or through a second connection that holds a lock. Restart tests close the game in
 * mid-chain and open the map again. Most expectations rest on the same rule: what a chain cost or
 * gave becomes final together with the place, or else is rewound together.
 */
#include "base/sqlite.h"
#include "place_fixture.h"
#include "support/prepared_saves.h"
#include "support/scripted_channel.h"

namespace vesk::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Helpers for the steps that the tests repeat. They drive the real pages, so each one needs the
// squad to be where its first tap can land.
class Chain : public PlaceTest {
 protected:
  void enter() {
    arrive();
    choose("place", "Enter");
  }
  // For a second visit: comeAgain brings the squad onto the place anew, and the place must still
  // have an Enter page by then.
  void enterAgain() {
    comeAgain();
    choose("place", "Enter");
  }
  // From the place's page: fights, wins and confirms. Gives the soldiers that the battle cost.
  int winFromThePlace() {
    choose("place", "Enter");
    choose("battlePrompt", "Battle");
    waitForKey("victory", 300);
    // Holds only for a squad that went in with 6 soldiers: 4 saved troops mean 2 fallen. It is
    // read before Confirm, while the victory's page is open.
    const int fallen = 6 - std::stoi(savedTroops());
    choose("victory", "Confirm");
    return fallen;
  }
  void appoint(const Id& commander) { playerData().sqliteUpdateCommander(commander, true); }
  // With 30 coins and a token in the bag.
  void loseBattle(int mapId = 2) {
    // The titan is the monster that beats this squad, so the tests reach the defeat page without
    // depending on luck.
    build(placeOf("Normalplace"), R"("1": {"type": "battle", "nextid": "0", "monsterid": "titan"})",
          mapId);
    // The inventory holds no coins, so coins that a test finds there later can only have come out
    // of the bag.
    setItems({{"money", 0}});
    playerData().addItemTemp("money", 30);
    playerData().addItemTemp("tavernPass", 1);
    enter();
    choose("battlePrompt", "Battle");
    waitForKey("defeat");
  }
  // The same chain runs on the first visit and on later ones, and the gate asks for one token.
  // Coins go into the bag only, so a test can tell whether passing the gate banked them.
  void buildGate(int mapId, const std::string& events) {
    build(placeOf("Transfer point", "1", "1") + R"(, "itemConditions": {"tavernPass": 1})", events,
          mapId);
    playerData().player.mapid = mapId;
    setItems({{"money", 0}});
    playerData().addItemTemp("money", 30);
  }
  // Counts the units on sale, not the kinds of goods: two crystals and one gas make three offers.
  std::size_t offers() {
    return findAll([](Node& node) { return node.key() == "offer"; }).size();
  }
};

// The place is taken by the first record, before the gate's page opens, so it stays taken whatever
// is tapped there.
const std::string kGateScreen = R"("1": {"type": "complete", "nextid": "2"},
                                   "2": {"type": "deliverypoint", "nextid": "0"})";
// The tail of a record: each test writes the opening brace and the type in front of it. The tests'
// coins show the prices, 2 for a crystal and 3 for a gas.
const std::string kGoods = R"("nextid": "0", "item": {"crystal": 2, "gas": 1}})";

TEST_F(Chain, AMineIsWonThenYieldsOnceASortieAndKeepsWorking) {
  build(placeOf("Moneyplace", "1", "5"), R"(
    "1": {"type": "battle", "nextid": "2", "desc": "A Mite!/pA Gnat!", "monsterid": "mite/pgnat"},
    "2": {"type": "wingetitem", "nextid": "0", "item": {"crystal": 15, "stargem": 1}},
    "5": {"type": "Result", "nextid": "0", "item": {"money": 7}})");
  // A tenth of 15 is 1.5 and counts as 1, hence "(+1)" on the page and 16 in the bag.
  appoint("Peggygaxiya");  // a tenth more crystal
  enter();
  choose("battlePrompt", "leave");
  // Leaving the prompt must store nothing about the place, or the next visit would not offer the
  // battle again.
  EXPECT_EQ(savedPlace(), "");
  enterAgain();
  // One of the two alternatives around "/p" is announced, and which one is not fixed. The victory
  // has to name the same monster, so the choice must hold from the prompt to the end of the
  // battle.
  const std::string announced = showsText("A Mite!") ? "Mite" : "Gnat";
  EXPECT_THAT(save.rows("SELECT id FROM honor"), Not(Contains("Sacr")));
  choose("battlePrompt", "Battle");
  waitForKey("victory");
  EXPECT_THAT(textsOf("victory"),
              IsSupersetOf<std::string>({"Crystal X15 (+1)", words().NoDead, announced, "-3"}));
  EXPECT_EQ(byText("Star Gem X1").color(), colors::special);
  EXPECT_EQ(savedBag("crystal"), "16");
  EXPECT_EQ(savedHonor("Sacr"), "0") << "a win without losses is counted too";
  EXPECT_THAT(sounds().effects, Contains("mdead"));
  choose("victory", "Confirm");
  EXPECT_EQ(save.row("SELECT num, ishave FROM mineral WHERE id = 'A1'"), "0|true");
  EXPECT_EQ(savedHonor("Mine"), "1");

  // Gives the mine a stock and a time that nothing else here would write. Both are still there
  // after the visit, which shows that the yield of a sortie leaves the mine's own record alone.
  playerData().sqliteUpdateMineral("A1", 2, true, 1234);
  advance(2);  // an honor's notice
  comeAgain();
  EXPECT_THAT(textsOf("result"), Contains("Coins 7"));
  choose("result", "leave");
  EXPECT_EQ(save.row("SELECT num, time FROM mineral WHERE id = 'A1'"), "2|1234");
  EXPECT_EQ(savedHonor("War"), "1");
  // The third visit belongs to the same sortie, so there is no page and the coins stay at 7
  // instead of 14.
  comeAgain();
  EXPECT_FALSE(findKey("result"));
  EXPECT_EQ(savedBag("money"), "7");
}

TEST_F(Chain, AStoryHurriesAndRefillsAndTheRefillIsNoLoss) {
  build(placeOf("Taskplace"), R"(
    "1": {"type": "story", "nextid": "2", "desc": "Once upon a time there was a long story."},
    "2": {"type": "wingetitem", "nextid": "0"})");
  enter();
  // A tap while the story is being told triples the time scale. Confirm has to set it back to 1,
  // or the rest of the game would run fast.
  tap(game().sys.center);
  EXPECT_EQ(engine().scheduler().timeScale(), 3);
  choose("story", "Confirm");
  EXPECT_EQ(engine().scheduler().timeScale(), 1);
  // The squad grows from 6 to 10 with no battle behind it. The victory's page must not take that
  // change in numbers for a loss, so it reports no dead and the honor stays at 0.
  EXPECT_EQ(savedTroops(), "10");
  EXPECT_TRUE(showsText(words().FillUpArms));
  EXPECT_THAT(textsOf("victory"), Contains(words().NoDead));
  EXPECT_EQ(savedHonor("Sacr"), "0");
}

TEST_F(Chain, TheLossesOfABattleOutlastTheStorysRefillAfterIt) {
  setSquad(*this, {{"recruit", 10}});
  openMap(*this, 1);  // its supply station fights, tells a story, then rewards
  walk(*this, "rrru");
  choose("place", "Enter");
  choose("battlePrompt", "Battle");
  waitForKey("story");
  // Must be read while the story is still open: its Confirm refills the squad to 10, and after
  // that the difference is gone from the troop count.
  const int fallen = 10 - std::stoi(savedTroops());
  ASSERT_GT(fallen, 0);
  choose("story", "Confirm");
  EXPECT_EQ(savedTroops(), "10");
  waitForKey("victory");
  // The page shows the battle's own losses although the squad is full again, so they have to be
  // remembered apart from the troop numbers.
  EXPECT_THAT(textsOf("victory"), IsSupersetOf<std::string>({tables().arms.at("recruit").name,
                                                             "-" + std::to_string(fallen)}));
  advance(2);                    // the refill's notice
  choose("victory", "Confirm");  // the losses stay once the chain has ended
  EXPECT_EQ(savedHonor("Sacr"), std::to_string(fallen));
}

TEST_F(Chain, TheLossesOfTwoBattlesBeforeOneVictoryAddUp) {
  prepareSave(playerData(), Progress::Middle);
  save.execute("DELETE FROM mapPort WHERE MapID = 3 AND PortID = 'F8'");  // it fights twice
  // Puts the squad one step to the left of the place, in the middle of a sortie. It is written to
  // the file before the game starts again, so that the restarted game resumes from there.
  playerData().player.temp = {
      .hero = playerData().player.hero.member, .m_MapId = 3, .m_HeroX = 13, .m_HeroY = 11};
  playerData().sqliteUpdatePlayer();
  reenter();
  // A copy from before the first battle, because the battles change the squad that it is compared
  // with.
  const UnitStacks squad = playerData().player.hero.member;
  const auto troops = [&](const Id& id) {
    return std::stoi(save.row("SELECT num FROM arms WHERE armsid = '" + id + "'"));
  };
  openMap(*this, 3);
  walk(*this, "r");
  choose("place", "Enter");
  choose("battlePrompt", "Battle");
  waitForKey("battlePrompt", 300);
  // Counts the stacks that lost soldiers and still have some. A stack that went from 20 to 15 can
  // lose again in the second battle, which is the case where losses must be added up; a stack at 0
  // or one still full proves nothing.
  const auto bothCost = std::ranges::count_if(squad, [&](const UnitStack& stack) {
    const int left = troops(stack.id);
    return left < stack.num && left > 0;
  });
  ASSERT_GT(bothCost, 0) << "a stack that the second battle can cost again";
  choose("battlePrompt", "Battle");
  waitForKey("victory", 300);
  int fallen = 0;
  for (const UnitStack& stack : squad) {
    // Measured from before both battles, so a stack hit twice has to appear with one combined
    // figure. Stacks without losses are left out, since no line is expected for them.
    const int lost = stack.num - troops(stack.id);
    fallen += lost;
    if (lost > 0) {
      EXPECT_THAT(textsOf("victory"), IsSupersetOf<std::string>({tables().arms.at(stack.id).name,
                                                                 "-" + std::to_string(lost)}));
    }
  }
  choose("victory", "Confirm");
  EXPECT_EQ(savedHonor("Sacr"), std::to_string(fallen));
}

TEST_F(Chain, ARewardIsEarnedOnceWheneverTheGameIsClosed) {
  // Each case closes the game at another point of the chain. The reward survives if by then the
  // place was taken, the chain had ended or, for the tower, the place was merely entered;
  // otherwise it is rewound, since the place will give it again.
  const struct {
    const char* type;
    const char* afterIt;  // the record that follows the find
    std::vector<std::string> taps;
    const char* resumedBag;
  } cases[] = {
      {"Normalplace", "0", {}, "3"},  // to be found again
      {"Normalplace", "0", {"Confirm"}, "10"},
      {"Normalplace", "2", {"Confirm"}, "3"},
      {"Normalplace", "2", {"Confirm", "leave"}, "10"},
      {"Normalplace", "3", {"Confirm"}, "17"},  // occupied before the second find
      {"Tower", "0", {}, "10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    save.execute("DELETE FROM mapPort");
    playerData().player.temp = {};
    // Three gas already in the bag tell a rewound reward from a lost bag: after the find there are
    // 10, and a proper rewind leaves 3, not 0.
    playerData().addItemTemp("gas", 3);
    playerData().sqliteUpdatePlayer();
    reenter();
    // Record "1" is the find. It leads to the end, to a battle, or to "3", which takes the place
    // and then gives 7 more: 3 + 7 + 7 = 17.
    build(placeOf(c.type), R"("2": {"type": "battle", "nextid": "0", "monsterid": "mite"},
      "3": {"type": "complete", "nextid": "4"},
      "4": {"type": "item", "nextid": "0", "item": {"gas": 7}},
      "1": {"type": "item", "item": {"gas": 7}, "nextid": ")" +
                               std::string(c.afterIt) + "\"}");
    enter();
    // Checked before any tap: the reward is in the file as soon as its page opens, so a restart
    // has something to rewind.
    EXPECT_EQ(savedBag("gas"), "10");
    for (const std::string& caption : c.taps) tapText(caption);

    // The test's map exists only in the loaded tables. It is copied out before the restart and put
    // back before the map opens, or the squad would return to the map that the game itself loads.
    const MapRecord map = tables().maps.at(2);
    reenter();
    game().tables.maps[2] = map;
    openMap(*this, 2);
    EXPECT_EQ(savedBag("gas"), c.resumedBag);
  }
}

TEST_F(Chain, ARestartGivesBackTheTroopsOfABattleOnlyWhileItsChainWouldRunAgain) {
  // The rule behind the cases: troops come back only if the battle can be fought again. A
  // confirmed victory, a wanderer that has gone and a defeat all keep the losses.
  const struct {
    const char* type;
    const char* monster;
    const char* closedOn;  // the screen on which the game is closed, or none in the battle
    bool confirms;
    bool isKept;
    const char* then = "";  // a second battle, after the first one's reward
  } cases[] = {
      {"Normalplace", "wolf", "victory", false, false},  // fought again
      {"Normalplace", "wolf", "victory", true, true},
      {"WOW", "wolf", "victory", false, true},  // gone until three more entries
      {"Normalplace", "titan", "defeat", false, true},
      {"Normalplace", "wolf", "", false, false},
      // The defeat keeps what the won battle cost, and so what it won.
      {"Normalplace", "wolf", "defeat", false, true, "titan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    for (const char* table : {"mapPort", "honor"})
      save.execute(std::string("DELETE FROM ") + table);
    playerData().player.temp = {};
    playerData().sqliteUpdatePlayer();
    reenter();
    // With a second monster, record "2" leads on to "3". Otherwise it ends the chain, and "3" is
    // there but never reached.
    const bool isLong = *c.then;
    build(placeOf(c.type),
          fmt::format(R"("1": {{"type": "battle", "nextid": "2", "monsterid": "{}"}},
      "2": {{"type": "wingetitem", "nextid": "{}", "item": {{"gas": 7}}}},
      "3": {{"type": "battle", "nextid": "0", "monsterid": "{}"}})",
                      c.monster, isLong ? "3" : "0", isLong ? c.then : c.monster));
    // The wanderer attacks on arrival and has no Enter page, nor a prompt, so both taps depend on
    // the case.
    c.type == std::string_view("WOW") ? arrive() : enter();
    if (findKey("battlePrompt")) choose("battlePrompt", "Battle");
    if (isLong) {
      waitForKey("victory", 300);
      choose("victory", "Confirm");
      choose("battlePrompt", "Battle");
    }
    int fallen = 0;
    if (*c.closedOn) {
      waitForKey(c.closedOn, 300);
      // Counted from the 6 that arrived, so in the long case it covers both battles. It stays 0
      // when the game is closed during the battle, where no loss has been stored yet.
      fallen = 6 - std::stoi(savedTroops());
      ASSERT_GT(fallen, 0);
    }
    if (c.confirms) choose(c.closedOn, "Confirm");

    const MapRecord map = tables().maps.at(2);
    reenter();
    game().tables.maps[2] = map;
    openMap(*this, 2);
    // isKept counts as 1 or 0: with 2 fallen the file holds 4 troops if the losses are kept and 6
    // if they came back.
    EXPECT_EQ(savedTroops(), std::to_string(6 - fallen * c.isKept));
    // There is no honor row at all if the battle never ended; a rewound victory leaves the row at
    // 0.
    EXPECT_EQ(savedHonor("Sacr"), *c.closedOn ? std::to_string(fallen * c.isKept) : "");
    // Loot needs a won battle as well as kept losses. A defeat by the titan alone keeps its losses
    // and has won nothing.
    const bool isWon = c.isKept && (isLong || c.closedOn == std::string_view("victory"));
    EXPECT_EQ(playerData().getItemTempNum("gas"), 7 * isWon);
    if (c.isKept) continue;

    // What the restart gave back is not counted.
    choose("place", "Enter");
    choose("battlePrompt", "Battle");
    waitForKey("victory", 300);
    const int fallenAgain = 6 - std::stoi(savedTroops());
    choose("victory", "Confirm");
    EXPECT_EQ(savedHonor("Sacr"), std::to_string(fallenAgain));
  }
}

TEST_F(Chain, ASupplyStationGivesItsShareUpToTheCapacity) {
  build(placeOf("Supplystationplace", "1", "1"), R"("1": {"type": "Result", "nextid": "0"})");
  playerData().sqliteUpdateMapGetArmy(tables().barracksOf("recruit")->id, 6);  // 99 soldiers
  // One stack for each case: one far below its limit, one whose share comes to nothing, an empty
  // one, and one that is a single soldier short of full.
  setSquad(*this, {{"recruit", 6}, {"marines", 14}, {"scout", 0}, {"wandering", 29}});
  appoint("Margaret");  // a tenth more supplies
  enter();
  // Sorted by armsid, the rows are marines, recruit, scout and wandering. Marines stay at 14 and
  // wandering stops at 30, while recruit and scout gain either 14 and 3 or 19 and 4.
  EXPECT_THAT(
      save.rows("SELECT num FROM arms ORDER BY armsid"),
      ::testing::AnyOf(ElementsAre("14", "20", "3", "30"), ElementsAre("14", "25", "4", "30")));
  // The squad is stored twice, in the player's record and in the arms table, and the two must not
  // drift apart.
  EXPECT_EQ(save.player("$.hero.member[0].num"), savedTroops());
  EXPECT_TRUE(showsText(tables().arms.at("marines").name + " 0"));
  EXPECT_EQ(save.player("$.temp.port.A1.CanNotEnter"), "1");
}

TEST_F(Chain, LeavingAfterADefeatKeepsOnlyWhatCannotBeDropped) {
  loseBattle();
  EXPECT_THAT(textsOf("defeat"), Contains("Coins X30"));
  // The page lists what is lost. The token cannot be dropped, so it is not named there and moves
  // from the bag to the inventory, while the 30 coins are gone.
  EXPECT_THAT(textsOf("defeat"), Not(Contains(HasSubstr("Token"))));
  EXPECT_EQ(savedHonor("Sacr"), "6");
  choose("defeat", "leave");
  EXPECT_EQ(save.item("money"), 0);
  EXPECT_EQ(save.item("tavernPass"), 1);
  EXPECT_EQ(save.player("$.temp.m_MapId"), "");
  EXPECT_TRUE(game().sys.isInCity);
}

TEST_F(Chain, BuyingAfterADefeatKeepsTheBagOnceTheRobotHasSpoken) {
  loseBattle(3);
  choose("defeat", "Buy");  // takes the robot away
  EXPECT_EQ(save.item("money"), 0);
  // The first tap only ended the robot's speech and banked nothing. It is the second that moves
  // the 30 coins to the inventory and leaves the map.
  choose("defeat", "Buy");
  EXPECT_EQ(save.item("money"), 30);
  EXPECT_TRUE(showsText(words().HoldShop));
  EXPECT_FALSE(findKey("map"));
}

TEST_F(Chain, TheTimeDoorCostsTwentyDiamondsOfTheInventory) {
  loseBattle();
  setItems({{"diamond", 19}});
  // Together with the bag there are 24 diamonds, enough for the price of 20, yet the door refuses:
  // only the inventory's 19 count.
  playerData().addItemTemp("diamond", 5);
  choose("defeat", words().TimeDoor);
  EXPECT_EQ(byText("Diamond x20").color(), colors::red);
  choose("timeDoor", words().GetInto);
  EXPECT_THAT(toasts(), ElementsAre("Diamond insufficient"));
  choose("timeDoor", "leave");

  choose("defeat", words().TimeDoor);
  setItems({{"diamond", 20}});
  // The items were changed behind the open page, so it has to be told to refresh before the price
  // can turn from red to its normal colour.
  context().updateInfos("");
  EXPECT_EQ(byText("Diamond x20").color(), colors::desc);
  choose("timeDoor", words().GetInto);
  EXPECT_EQ(save.item("diamond"), 0);
  EXPECT_EQ(savedTroops(), "10");
  EXPECT_EQ(savedBag("money"), "30");
  advance(2.5);
  comeAgain();
  // The door revives the squad but does not win the battle: the place is still there to be
  // entered.
  EXPECT_TRUE(findKey("place"));
}

TEST_F(Chain, AShopSellsEachGoodOnOneVisitAndCloses) {
  build(placeOf("Shopplace", "1", "1"), R"("1": {"type": "shop", )" + kGoods);
  // One coin in the inventory and one in the bag: a crystal for 2 needs both, and a gas for 3
  // stays out of reach.
  setItems({{"money", 1}});
  playerData().addItemTemp("money", 1);
  enter();
  EXPECT_EQ(save.player("$.blackshop"), "1");
  choose("shop", "Gas");
  EXPECT_THAT(toasts(), ElementsAre("Coins insufficient"));
  EXPECT_EQ(offers(), 3);
  EXPECT_EQ(savedPlace(), "");
  choose("shop", "Crystal");
  EXPECT_EQ(offers(), 2);
  EXPECT_EQ(save.item("money"), 0);
  // Two strings joined, not a sum: no coins left in the bag, and one crystal in it.
  EXPECT_EQ(savedBag("money") + savedBag("crystal"), "01");
  EXPECT_EQ(savedPlace("Other, isOccupation"), R"({"crystal":1,"isClose":false}|true)");
  choose("shop", "leave");

  setItems({{"money", 3}});
  enterAgain();
  // The second crystal is no longer offered. A good that was sold on an earlier visit is off the
  // list even if some of it was left, so only the gas remains.
  EXPECT_EQ(offers(), 1);
  choose("shop", "Gas");
  choose("shop", "leave");
  // With both goods sold the shop closes for good, and the next arrival finds no page.
  EXPECT_THAT(savedPlace("Other"), HasSubstr(R"("isClose":true)"));
  comeAgain();
  EXPECT_FALSE(findKey("place"));
}

TEST_F(Chain, AnUndoneSaleIsStillOnSale) {
  build(placeOf("Shopplace", "1", "1"), R"("1": {"type": "shop", )" + kGoods);
  setItems({{"money", 1}});
  playerData().addItemTemp("money", 1);
  enter();
  // Only the inventory's table refuses. The place's record is in another table and must stay
  // unwritten too, so the sale has to be stored as a whole or not at all.
  save.refuseWrites("item");
  choose("shop", "Crystal");
  EXPECT_THAT(toasts(), ElementsAre(words().SaveFailed));
  EXPECT_THAT(log.takeErrors(), testing::Each(HasSubstr("refused")));
  EXPECT_EQ(offers(), 3);
  EXPECT_EQ(savedPlace(), "");

  save.allowWrites("item");
  choose("shop", "Crystal");
  EXPECT_EQ(offers(), 2);
  EXPECT_EQ(save.item("money"), 0);
}

TEST_F(Chain, AnUndoneOccupationLeavesTheMapsFiguresAsStored) {
  build(placeOf("Taskplace"), R"("1": {"type": "wingetitem", "nextid": "0"})");
  // Looks the label up at each call, so it gives the figure on show at that moment.
  const auto completed = [this] { return dynamic_cast<Label&>(byKey("completed")).text(); };
  enter();
  EXPECT_EQ(completed(), "0%");
  save.refuseWrites("mapPort");
  choose("victory", "Confirm");
  EXPECT_THAT(toasts(), ElementsAre(words().SaveFailed));
  EXPECT_THAT(log.takeErrors(), testing::Each(HasSubstr("refused")));
  EXPECT_EQ(savedPlace(), "");
  EXPECT_EQ(completed(), "0%");
}

// The file refuses the close of a battle, which stores the losses and the loot: the battle did
// not happen, so no page tells of it, and it is fought again.
TEST_F(Chain, AnUndoneCloseOfABattleIsFoughtAgain) {
  // The wolf is beaten and the titan is not, so both a victory and a defeat are refused.
  for (const char* monster : {"wolf", "titan"}) {
    SCOPED_TRACE(monster);
    for (const char* table : {"mapPort", "honor"})
      save.execute(std::string("DELETE FROM ") + table);
    playerData().player.temp = {};
    playerData().sqliteUpdatePlayer();
    reenter();
    build(placeOf("Normalplace"),
          fmt::format(R"("1": {{"type": "battle", "nextid": "2", "monsterid": "{}"}},
            "2": {{"type": "wingetitem", "nextid": "0", "item": {{"gas": 7}}}})",
                      monster));
    enter();
    choose("battlePrompt", "Battle");
    // Refused only once the battle has begun: the arrival writes the player too, and an earlier
    // refusal would undo the step instead of the battle.
    for (const char* table : {"player", "arms"}) save.refuseWrites(table);
    // Waits for the battle's page to go away, because neither of the pages that normally follow it
    // may appear.
    ASSERT_TRUE(advanceUntil([this] { return !findKey("battle"); }, 300));
    advance(1);
    EXPECT_THAT(toasts(), Contains(words().SaveFailed));
    EXPECT_THAT(log.takeErrors(), testing::Each(HasSubstr("refused")));
    EXPECT_FALSE(findKey("victory"));
    EXPECT_FALSE(findKey("defeat"));
    EXPECT_EQ(savedTroops(), "6");
    // Memory has to match the file. If it kept the losses, the next successful write would store a
    // battle that did not happen.
    EXPECT_EQ(playerData().troopCount("recruit"), 6);
    EXPECT_EQ(playerData().getItemTempNum("gas"), 0);
    EXPECT_EQ(savedPlace(), "");
    EXPECT_EQ(savedHonor("Sacr"), "");
    for (const char* table : {"player", "arms"}) save.allowWrites(table);

    // The map takes steps again, and the place is entered afresh.
    enterAgain();
    choose("battlePrompt", "Battle");
    if (monster == std::string_view("titan")) {
      waitForKey("defeat", 300);
      // The whole squad counts once, 6 and not 12, though it was beaten twice.
      EXPECT_EQ(savedHonor("Sacr"), "6");
      continue;
    }
    waitForKey("victory", 300);
    EXPECT_THAT(textsOf("victory"), Contains(HasSubstr("X7")));
    const int fallen = 6 - std::stoi(savedTroops());
    choose("victory", "Confirm");
    EXPECT_EQ(savedPlace(), "true");
    EXPECT_EQ(savedBag("gas"), "7");
    EXPECT_EQ(savedHonor("Sacr"), std::to_string(fallen));
  }
}

// The file refuses the Confirm of a victory, which takes the place and keeps the losses. Memory
// rewinds as a restart does (no loot, the troops that arrived, nothing taken) and the board shows
// what memory holds: the place is not taken, and the rock that taking it would clear still stands.
// The battle is fought again and gives its loot once. A locked file keeps the Confirm and stores it
// with the next write.
TEST_F(Chain, AnUndoneConfirmOfAVictoryRewindsAsARestartDoes) {
  // Both failures show the same message but end in opposite ways: a locked file keeps the new
  // state in memory, a refusal rewinds it. Each expectation below therefore depends on isLocked.
  for (const bool isLocked : {false, true}) {
    SCOPED_TRACE(isLocked ? "locked" : "refused");
    for (const char* table : {"mapPort", "honor"})
      save.execute(std::string("DELETE FROM ") + table);
    playerData().player.temp = {};
    playerData().sqliteUpdatePlayer();
    reenter();
    build(
        placeOf("Normalplace") +
            R"(, "pic": "map_bag.png", "occupypic": "map_device.png", "relevantPorts": {"B": 1})",
        R"("1": {"type": "battle", "nextid": "2", "monsterid": "wolf"},
             "2": {"type": "wingetitem", "nextid": "0", "item": {"gas": 7}})",
        2,
        R"("type": "Obstacle", "pic": "map_bag.png", "desc": "Rubble.", "hideConditions": {"A1": 1})");
    enter();
    choose("battlePrompt", "Battle");
    waitForKey("victory", 300);
    const int fallen = 6 - std::stoi(savedTroops());
    ASSERT_GT(fallen, 0);
    if (isLocked) {
      // The lock lives only to the end of this block, so it covers the tap and nothing else. The
      // transaction is declared after its connection and so is released before it.
      sql::Database other(playerData().dbPath());
      const sql::Transaction lock(other);
      choose("victory", "Confirm");
    } else {
      // Stays in force until allowEverything below, so the board and the bag are examined while no
      // write can succeed.
      refuseEverything();
      choose("victory", "Confirm");
    }
    EXPECT_THAT(toasts(), Contains(HasSubstr(words().SaveFailed)));
    EXPECT_THAT(log.takeErrors(), Not(testing::IsEmpty()));
    EXPECT_FALSE(findKey("victory"));
    advance(2);
    EXPECT_EQ(playerData().isPlaceOccupied(2, "A1"), isLocked);
    EXPECT_EQ(pictureOf("A1"), isLocked ? "map_device.png" : "map_bag.png");
    EXPECT_EQ(pictureOf("B"), isLocked ? "" : "map_bag.png");
    EXPECT_EQ(playerData().getItemTempNum("gas"), isLocked ? 7 : 0);
    EXPECT_EQ(playerData().troopCount("recruit"), isLocked ? 6 - fallen : 6);
    EXPECT_THAT(textsOf("troops"),
                Contains(testing::StartsWith(fmt::format("{}/", isLocked ? 6 - fallen : 6))));
    tapKey("itemBankBtn");
    // The note that the bag is empty must be there exactly when the loot was rewound.
    EXPECT_EQ(findText(words().NoItem, &byKey("bagItems")) != nullptr, !isLocked);
    tapText(words().Exit);
    allowEverything();
    advance(0.6);

    tap(game().sys.center);  // back to the squad, from the place that a kept Confirm showed
    advance(0.6);
    walk(*this, "rr");  // the rock stands while the place is not taken
    // Starting from column 3, two steps lead to column 5 if the rock is gone. If it still stands
    // there, the second step fails and the squad stays in column 4.
    EXPECT_EQ(column(), isLocked ? 5 : 4);
    // In the locked case this is the first time that the file has the victory: the steps just
    // taken stored what memory had kept.
    EXPECT_EQ(savedPlace(), isLocked ? "true" : "");
    EXPECT_EQ(savedBag("gas"), isLocked ? "7" : "0");
    EXPECT_EQ(savedHonor("Sacr"), std::to_string(isLocked ? fallen : 0));
    if (isLocked) continue;

    advance(0.6);
    walk(*this, "l");
    EXPECT_EQ(pictureOf("A1"), "map_bag.png");
    const int fallenAgain = winFromThePlace();
    EXPECT_EQ(savedPlace(), "true");
    EXPECT_EQ(savedBag("gas"), "7");
    // Only the second battle's losses count; those of the rewound one are not added.
    EXPECT_EQ(savedHonor("Sacr"), std::to_string(fallenAgain));
    advance(2);
    EXPECT_EQ(pictureOf("A1"), "map_device.png");
    EXPECT_EQ(pictureOf("B"), "");
  }
}

// The same on the second map's wreck, with a trigger on every table, as a player meets it: the
// loot is won once by fighting again, and leaving the map instead banks none of it. The troops
// that came back in memory come back in the file with the next step.
TEST_F(Chain, TheWreckGivesItsLootOnceAfterAnUndoneConfirm) {
  prepareSave(playerData(), Progress::Early);
  // Remembered so that the leaving case can show that the inventory gained nothing.
  const Count crystal = playerData().getItemNum("crystal");
  for (const bool isLeaving : {false, true}) {
    SCOPED_TRACE(isLeaving ? "leaving" : "fighting again");
    save.execute("DELETE FROM mapPort WHERE MapID = 2");
    playerData().player.temp = {};
    setSquad(*this, {{"recruit", 20}});
    reenter();
    openMap(*this, 2);
    walk(*this, "uuulu");
    choose("place", "Enter");
    choose("battlePrompt", "Battle");
    waitForKey("victory", 300);
    refuseEverything();
    choose("victory", "Confirm");
    EXPECT_THAT(log.takeErrors(), testing::Each(HasSubstr("refused")));
    allowEverything();
    advance(2);
    EXPECT_THAT(textsOf("troops"), Contains("20/20"));
    EXPECT_EQ(dynamic_cast<Label&>(byKey("completed")).text(), "0%");
    tapKey("itemBankBtn");
    EXPECT_THAT(textsOf("bagItems"), ElementsAre(words().GetItems, words().NoItem));
    tapText(words().Exit);
    advance(0.6);
    // This step is the first write after the refusal, and it brings the file into line with
    // memory. The loot's entries remain, with a count of 0.
    walk(*this, "d");
    EXPECT_EQ(save.player("$.temp.item"), R"({"crystal":0,"gas":0,"money":0,"reactorbhn":0})");
    EXPECT_EQ(savedTroops(), "20") << "the troops that memory gave back";
    if (isLeaving) {
      // Retraces the way in, back to the start, where the squad leaves the map and its bag goes to
      // the inventory.
      walk(*this, "rddd");
      EXPECT_FALSE(findKey("map"));
      EXPECT_EQ(save.item("crystal"), crystal);
      EXPECT_EQ(savedTroops(), "20");
      continue;
    }
    advance(0.6);
    walk(*this, "u");
    choose("place", "Enter");
    choose("battlePrompt", "Battle");
    waitForKey("victory", 300);
    choose("victory", "Confirm");
    // One battle's worth of loot. Had the undone victory left its share behind, these counts would
    // be doubled.
    EXPECT_EQ(save.player("$.temp.item"), R"({"crystal":22,"gas":10,"money":12,"reactorbhn":1})");
  }
}

// An undone Time Door did not take the diamonds, so the defeat and the door stay open to pay again.
// A locked file keeps the payment: the squad is refilled and the map goes on.
TEST_F(Chain, AnUndoneTimeDoorCanBePaidAgain) {
  loseBattle();
  setItems({{"diamond", 20}});
  choose("defeat", words().TimeDoor);
  // Set after the door's page is open, so that the payment is the write that fails.
  refuseEverything();
  choose("timeDoor", words().GetInto);
  EXPECT_THAT(toasts(), Contains(words().SaveFailed));
  EXPECT_THAT(log.takeErrors(), testing::Each(HasSubstr("refused")));
  EXPECT_EQ(playerData().getItemNum("diamond"), 20);
  EXPECT_EQ(playerData().troopCount("recruit"), 0);
  EXPECT_TRUE(findKey("defeat"));
  EXPECT_FALSE(showsText(words().FillUpArms));
  allowEverything();

  advance(2.5);
  {
    // Holds the file only during the tap; the block's end frees it for the step that follows.
    sql::Database other(playerData().dbPath());
    const sql::Transaction lock(other);
    choose("timeDoor", words().GetInto);
  }
  EXPECT_THAT(log.takeErrors(), testing::Each(HasSubstr("locked")));
  EXPECT_FALSE(findKey("defeat"));
  EXPECT_FALSE(findKey("timeDoor"));
  EXPECT_EQ(playerData().getItemNum("diamond"), 0);
  // For now memory is ahead of the file: the diamonds are spent in the game and still on record in
  // the save.
  EXPECT_EQ(save.item("diamond"), 20);
  advance(2.5);
  comeAgain();  // which stores the payment with the step
  EXPECT_EQ(save.item("diamond"), 0);
  EXPECT_EQ(savedTroops(), "10");
  EXPECT_EQ(savedHonor("Sacr"), "6");
}

// An undone tap of Enter paid nothing and started nothing: the place's page stays, to enter again.
TEST_F(Chain, AnUndoneEntryLeavesThePlacesPageOpen) {
  build(placeOf("Taskplace", "1", "1") + R"(, "itemConditions": {"KroganKEY": 1})",
        R"("1": {"type": "item", "nextid": "0", "item": {"gas": 4}})");
  setItems({{"KroganKEY", 1}});
  arrive();
  // Set after the arrival, so the squad stands at the place and only the taking of the key can
  // fail.
  save.refuseWrites("item");
  choose("place", "Enter");
  EXPECT_THAT(toasts(), ElementsAre(words().SaveFailed));
  EXPECT_THAT(log.takeErrors(), testing::Each(HasSubstr("refused")));
  EXPECT_FALSE(findKey("item"));
  EXPECT_EQ(playerData().getItemNum("KroganKEY"), 1);
  EXPECT_EQ(playerData().getItemTempNum("gas"), 0);
  // The map must stay locked while the place's page is open, or the squad could walk away under
  // it.
  EXPECT_TRUE(game().roam->isMoveLock());
  save.allowWrites("item");

  advance(2.5);
  choose("place", "Enter");
  choose("item", "Confirm");
  EXPECT_EQ(save.item("KroganKEY"), 0);
  EXPECT_EQ(savedBag("gas"), "4");
  EXPECT_EQ(savedPlace(), "true");
}

// The game starts again without closing (its modules keep their state) while a victory's page is
// open: the troops come back, so the losses are not counted, and the battle fought again counts
// its own once.
TEST_F(Chain, ARestartWithinTheGameCountsEachLossOnce) {
  build(placeOf("Normalplace"), R"("1": {"type": "battle", "nextid": "2", "monsterid": "wolf"},
             "2": {"type": "wingetitem", "nextid": "0", "item": {"gas": 7}})");
  enter();
  choose("battlePrompt", "Battle");
  waitForKey("victory", 300);
  ASSERT_LT(std::stoi(savedTroops()), 6);
  const MapRecord map = tables().maps.at(2);
  game().CreateUI(engine().replaceScene());
  // The path is held in a variable of its own, so init is not handed a reference into the object
  // that it loads anew.
  const std::filesystem::path file = playerData().dbPath();
  ASSERT_TRUE(playerData().init(file));
  game().tables.maps[2] = map;
  openMap(*this, 2);
  EXPECT_EQ(savedTroops(), "6");
  // The victory's page had opened but was not confirmed, so nothing has been added to the count.
  EXPECT_EQ(savedHonor("Sacr"), "0");
  const int fallen = winFromThePlace();
  EXPECT_EQ(savedHonor("Sacr"), std::to_string(fallen));
  EXPECT_EQ(savedBag("gas"), "7");
}

TEST_F(Chain, AnUnlimitedShopRestocksAndCounts) {
  build(placeOf("ForeverShopplace", "1", "1"), R"("1": {"type": "ForeverShopplace", )" + kGoods);
  setItems({{"money", 10}});
  enter();
  choose("shop", "leave");
  // Leaving without buying already takes the place, with an empty record of sales.
  EXPECT_EQ(savedPlace("Other, isOccupation"), "{}|true");
  for (int visit = 0; visit < 2; ++visit) {
    enterAgain();
    choose("shop", "Gas");
    EXPECT_EQ(offers(), 2);
    choose("shop", "leave");
  }
  // The sales of both visits add up, and the gas was on offer again the second time: 10 coins less
  // twice 3 leaves 4.
  EXPECT_EQ(savedPlace("Other"), R"({"gas":2})");
  EXPECT_EQ(save.item("money"), 4);
}

TEST_F(Chain, TheStationOffersReachedMapsAndTheOneBehindAnOpenGate) {
  const std::string list = R"("1": {"type": "delivery", "nextid": "0"})";
  useMap(*this, 4, R"({"name": "Beyond", "tile": "map1.png", "music": "Gale", "terrain": [["S"]],
                       "port": {"S": {"type": "Start"}}, "event": {}, "monster": {}})");
  // Maps 1 and 2 count as reached because they have an entry, even an empty one. The list expected
  // below still leaves out map 1.
  playerData().mapPort = {{1, {}}, {2, {}}};
  buildGate(3, list);
  setItems({{"tavernPass", 1}});
  const std::string second = tables().GetMapRes(2)->name;
  enter();
  EXPECT_THAT(textsOf("destinations"), ElementsAre(words().TransferList, second, "leave"));
  choose("destinations", "leave");
  enterAgain();
  // The first visit took the place, which opens the gate, so the map behind it joins the list.
  EXPECT_THAT(textsOf("destinations"),
              ElementsAre(words().TransferList, "Beyond", second, "leave"));
  // The token is not used up: its count stays 1 and only isShowCity changes.
  EXPECT_EQ(save.row("SELECT num, isShowCity FROM item WHERE id = 'tavernPass'"), "1|false");
  choose("destinations", "Beyond");
  EXPECT_EQ(save.player("$.mapid"), "4");
  EXPECT_EQ(save.item("money"), 30);
  waitForText(words().IntoTheNewChapter);
}

TEST_F(Chain, AGateSendsTheSquadToTheMarketAndBackThenHomeForANewMap) {
  buildGate(2, kGateScreen);
  enter();
  EXPECT_EQ(savedPlace(), "true");
  // A missing token does not keep the squad from entering this kind of place. It only hides the
  // transfer button.
  EXPECT_TRUE(showsText("Requires item 'Tavern Token'"));
  EXPECT_FALSE(findKey("transfer"));
  choose("gate", "Buy");
  // Going to the market banks the bag's coins.
  EXPECT_EQ(save.item("money"), 30);
  setItems({{"tavernPass", 1}});
  playerData().sqliteUpdatePlayer();
  EXPECT_EQ(save.player("$.temp.m_HeroX"), "");  // or a restart would start the next sortie there
  advance(2.5);
  tapKey("back");
  choose("place", "Enter");
  tapKey("transfer");
  EXPECT_EQ(save.player("$.mapid"), "3");
  EXPECT_EQ(save.item("tavernPass"), 1);
  // Map 3 has not been reached before, so the squad ends up in the city and not on the new map.
  EXPECT_TRUE(game().sys.isInCity);
}

TEST_F(Chain, AWonGateLeadsStraightToAKnownMapWhenItsItemsAreHeld) {
  buildGate(1, R"("1": {"type": "battle", "nextid": "0", "monsterid": "mite"})");
  useMap(*this, 2, R"({"name": "Known", "tile": "map1.png", "music": "Gale", "terrain": [["S"]],
                       "port": {"S": {"type": "Start"}}, "event": {}, "monster": {}})");
  // A place that this map does not even have is enough: any record of the map makes it a known
  // one.
  occupy(*this, 2, {"X"});
  enter();
  choose("battlePrompt", "Battle");
  // Won without the token, the place is taken but leads nowhere yet. The next win, with the token
  // in the bag, passes the gate.
  ASSERT_TRUE(advanceUntil([this] { return savedPlace() == "true"; }));
  advance(2.5);
  playerData().addItemTemp("tavernPass", 1);
  enterAgain();
  choose("battlePrompt", "Battle");
  waitForText("Known");
  EXPECT_EQ(save.player("$.mapid"), "2");
  EXPECT_EQ(save.item("money"), 30);
}

TEST_F(Chain, TheLastGateLeadsNowhere) {
  // No map lies behind this one, so the button only shows a message. The map number stays, and so
  // do the coins in the bag.
  buildGate(5, kGateScreen);
  setItems({{"tavernPass", 1}});
  enter();
  tapKey("transfer");
  EXPECT_THAT(toasts(), ElementsAre(words().EndDesc));
  EXPECT_EQ(save.player("$.mapid"), "5");
  choose("gate", "leave");
  EXPECT_EQ(savedBag("money"), "30");
}

TEST_F(Chain, ABrokenChainIsLoggedAndUnlocksTheMap) {
  // Three ways to break a chain: a next record that does not exist, a record that leads to itself
  // and would never end, and a monster that does not exist.
  for (const char* events : {R"("1": {"type": "complete", "nextid": "gone"})",
                             R"("1": {"type": "complete", "nextid": "1"})",
                             R"("1": {"type": "battle", "nextid": "0", "monsterid": "gone"})"}) {
    playerData().player.temp = {};
    game().roam->closeMap(true);
    build(placeOf("ToEventplace", "1", "1"), events);
    arrive();
    if (findKey("battlePrompt")) choose("battlePrompt", "Battle");
    EXPECT_THAT(log.takeErrors(), Contains(HasSubstr("[map2]A1"))) << events;
    advance(0.6);
    // If the error left the map locked, the squad could never move again.
    EXPECT_FALSE(game().roam->isMoveLock()) << events;
  }
}

TEST_F(Chain, AnalyticsHearOfEachStartEndAndDefeat) {
  ScriptedChannel channel;
  game().analyticsSDK = AnalyticsSDK(channel.analyticsPlugin(), Platform::Android);
  // Drops the calls made while the SDK was being set up, so that only those of the two visits are
  // compared.
  channel.takeCalls();
  build(placeOf("ToEventplace", "1", "2"), R"(
    "1": {"type": "item", "nextid": "0"},
    "2": {"type": "battle", "nextid": "0", "monsterid": "titan"})");
  arrive();
  choose("item", "Confirm");
  comeAgain();
  choose("battlePrompt", "Battle");
  waitForKey("defeat");
  const std::string start = "startLevel Level_Id=[map2]A1 Seq_Num=2";
  EXPECT_THAT(channel.takeCalls(), ElementsAre(start, "finishLevel [map2]A1", start,
                                               "failLevel Fail_Reason=2 Level_Id=[map2]A1"));
  // The channel is local to this test and the game outlives it, so the SDK must let go of it
  // first.
  game().analyticsSDK = {};
}

}  // namespace
}  // namespace vesk::test
