/*
 * Walks from the hub to other pages and back 200 times and checks that nothing piles up. The
 * nodes, handlers and actions counted at the first hub are the measure for each return, and the
 * nodes seen on the way must be freed by the end of their trip.
 */
#include <gtest/gtest.h>

#include "support/stage.h"

namespace vesk::test {
namespace {

// From the hub and back to it: the keys to tap, or "<" and ">" for a swipe. Others are texts.
const std::vector<std::vector<std::string>> kTrips = {
    {"city1", "basicCloseBtn"},
    {"city2", ">"},
    {"city3", "close"},
    {"city4", "armyuiCloseBtn"},
    {"city5", ">"},
    {"cityleftBtn", "<"},
    {">", "back"},
    {"<", "upgrade", "Cancel", "miningUIClose"},
    {"settings", "leave", "share", "Cancel", "cityrightBtn", ">"},
};

void play(Stage& stage, const std::string& move) {
  if (move == "<") return stage.swipeLeft();
  if (move == ">") return stage.swipeRight();
  stage.findKey(move) ? stage.tapKey(move) : stage.tapText(move);
}

// The pointers are weak so that the list itself keeps nothing alive.
void noteAll(Node& node, std::vector<std::weak_ptr<Node>>& nodes) {
  for (const auto& child : node.children()) {
    nodes.push_back(child);
    noteAll(*child, nodes);
  }
}

TEST(RoundTrips, LeaveNoNodeHandlerOrTimerBehind) {
  Stage stage;
  stage.frameSeconds = 0.1;
  // Set before the hub is first drawn, so that the first count and the later ones rest on the same
  // state.
  stage.setItems({{"sciencePass", 1}, {"tavernPass", 1}});
  stage.playerData().player.blackshop = true;
  stage.playerData().sqliteUpdateBasic("food");
  stage.playerData().sqliteUpdateSetting(kSettingMiningLevel, true, 7);
  stage.playerData().sqliteUpdateMineral("A1", 2);
  const auto census = [&] {
    return std::tuple(stage.nodeCount(), stage.game().bus.handlerCount(), stage.actionCount());
  };
  stage.navigator().openCity();
  stage.advance(0.7);
  const auto atFirst = census();

  for (std::size_t trip = 0; trip < 200; ++trip) {
    const std::vector<std::string>& moves = kTrips[trip % kTrips.size()];
    SCOPED_TRACE(testing::Message() << "trip " << trip << " by " << moves.front());
    std::vector<std::weak_ptr<Node>> seen;
    for (const std::string& move : moves) {
      // Noted before the move, so the hub that is left counts too: the trip must end at a newly
      // built one.
      noteAll(stage.game().ui.bg, seen);
      play(stage, move);
      stage.advance(0.7);
    }
    ASSERT_TRUE(stage.findKey("hub"));
    ASSERT_EQ(census(), atFirst);
    // Off the stage is not enough: a node that holds itself would never be freed.
    ASSERT_TRUE(std::ranges::all_of(seen, &std::weak_ptr<Node>::expired));
  }
}

}  // namespace
}  // namespace vesk::test
