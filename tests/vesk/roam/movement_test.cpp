/*
 * Checks how taps, drags, pinches and the wheel move the squad and the view over map 2, and how
 * steps open and store the fog. The tests drive the map by input and then check the cell, the save
 * or the picture. A step whose write is refused leaves the squad on its old cell but the fog open,
 * and the next stored step carries that fog along.
 */
#include "vesk/roam/roam_test.h"

namespace vesk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The middle of the screen, where the squad is expected once the view has settled. Tap directions
// are measured from here.
constexpr Vec2 kCenter{320, 480};

using Movement = RoamTest;

// The sideways offset must be the larger one to step sideways: (61, 60) goes right, while (60,
// -60) goes down and (0, 0) goes up. The tap at (200, 0) finds the squad in column 7, the last, so
// the count is 3 steps of the walk plus 6 of the 7 taps, 9 sounds.
TEST_F(Movement, ATapStepsTowardsItsQuarterOfTheScreen) {
  openMap(*this, 2);
  walk(*this, "urr");
  const std::pair<Vec2, Cell> taps[] = {
      {{0, 0}, {6, 2}},   {{60, -60}, {6, 3}}, {{-60, 60}, {6, 2}}, {{-60, -60}, {6, 3}},
      {{61, 60}, {7, 3}}, {{200, 0}, {7, 3}},  {{-61, -60}, {6, 3}}};
  for (const auto& [offset, cell] : taps) {
    tap(kCenter + offset);
    advance(0.15);
    EXPECT_EQ(sortie().cell, cell) << offset.x << ", " << offset.y;
  }
  advance(0.5);
  EXPECT_LT((squadOnScreen() - kCenter).length(), 0.01);
  EXPECT_EQ(std::ranges::count(sounds().effects, "walk"), 9);  // none at the edge
}

TEST_F(Movement, AStepIsOneTransactionAndAnObstacleLeavesNoTrace) {
  openMap(*this, 2);
  walk(*this, "ul");
  const unsigned commits = save.commits();
  walk(*this, "u");
  EXPECT_EQ(save.commits(), commits + 1);
  EXPECT_EQ(save.player("$.temp.m_HeroX") + save.player("$.temp.m_HeroY"), "32");

  // From (3, 2), up is a cell of "X" and right is "M". Both are obstacles, but only "M" has a
  // "desc", hence a single toast.
  walk(*this, "ur");
  EXPECT_EQ(sortie().cell, (Cell{3, 2}));
  EXPECT_EQ(save.commits(), commits + 1);
  EXPECT_THAT(toasts(), ElementsAre("Too steep."));
}

// The step did not happen: the squad stands on its stored cell again and goes on from there.
TEST_F(Movement, AnUndoneStepPutsTheSquadBackOnItsStoredCell) {
  openMap(*this, 2);
  walk(*this, "ul");
  const Vec2 stored = byKey("squad").position();
  save.refuseWrites("player");
  walk(*this, "u");
  EXPECT_THAT(toasts(), ElementsAre(words().SaveFailed));
  EXPECT_THAT(log.takeErrors(), testing::Each(testing::HasSubstr("refused")));
  EXPECT_EQ(sortie().cell, (Cell{3, 3}));
  EXPECT_EQ(byKey("squad").position(), stored);
  advance(0.5);
  EXPECT_LT((squadOnScreen() - kCenter).length(), 0.01);

  save.allowWrites("player");
  walk(*this, "r");
  EXPECT_EQ(save.player("$.temp.m_HeroX") + save.player("$.temp.m_HeroY"), "43");
}

// The answer Opened locks the map, so the second walk is lost and InPortNum stays at 1. Steps work
// again only some time after unlockSoon.
TEST_F(Movement, APlaceThatOpensKeepsTheMapLocked) {
  openMap(*this, 2);
  answer = PortEntry::Opened;
  walk(*this, "r");
  advance(1);
  walk(*this, "r");
  EXPECT_THAT(entered, ElementsAre("T"));
  EXPECT_EQ(sortie().InPortNum, 1);
  EXPECT_EQ(sortie().cell, (Cell{5, 4}));

  roam().unlockSoon();
  advance(0.55);
  walk(*this, "r");
  EXPECT_EQ(sortie().cell, (Cell{6, 4}));
}

TEST_F(Movement, ADragPansPastItsDeadZoneAndTheNextTapOnlyRecentres) {
  openMap(*this, 2);
  // 40 units along each axis still count as a tap, here above the centre, so the squad steps up.
  drag({320, 600}, {360, 640});
  advance(0.7);
  EXPECT_EQ(sortie().cell, (Cell{4, 3}));

  // Of the 120 units dragged, about 75 reach the view; the rest is used up by the dead zone. The
  // longer drag below is stopped when the left edge of the map reaches the middle of the screen.
  drag({300, 300}, {420, 300});
  EXPECT_NEAR(squadOnScreen().x - kCenter.x, 75, 6);
  drag({20, 300}, {620, 300});
  EXPECT_NEAR(byKey("mapLayer").worldBox().minX(), kCenter.x, 0.01);

  walk(*this, "l");
  advance(0.5);
  EXPECT_LT((squadOnScreen() - kCenter).length(), 0.01);
  EXPECT_EQ(sortie().cell, (Cell{4, 3}));
  walk(*this, "l");
  EXPECT_EQ(sortie().cell, (Cell{3, 3}));
}

TEST_F(Movement, PinchAndWheelZoomWithinTheirRange) {
  openMap(*this, 2);
  const Node& layer = byKey("mapLayer");
  const Vec2 position = layer.position();
  pinch(kCenter, 200, 150);
  EXPECT_NEAR(layer.scale().x, 0.75, 0.01);
  pinch(kCenter, 300, 20);
  EXPECT_EQ(layer.scale().x, 0.5);
  EXPECT_EQ(layer.position(), position);
  // Fingers that start on one point give a distance of zero, which must not upset the scale.
  pinch(kCenter, 0, 300);
  EXPECT_EQ(layer.scale().x, 1);
  walk(*this, "u");
  advance(0.5);
  EXPECT_EQ(sortie().cell, (Cell{4, 4}));

  // The wheel keeps the squad centred, so the next tap steps at once, unlike the tap after the
  // pinches, which left the squad on (4, 4).
  wheel({100, 100}, -20);
  EXPECT_EQ(layer.scale().x, 0.5);
  EXPECT_LT((squadOnScreen() - kCenter).length(), 0.01);
  walk(*this, "u");
  EXPECT_EQ(sortie().cell, (Cell{4, 3}));
  EXPECT_THAT(entered, IsEmpty());
}

class Fog : public RoamTest {
 protected:
  // Each cell's fog by its sum, a row of cells a word; "." is clear.
  std::string picture() {
    std::string rows;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 7; ++x) {
        // Cells are 62 units wide and the layer's y grows upwards, so row 1 is the top one: cell
        // (1, 1) has its middle at (31, 279).
        const Vec2 at = byKey("mapLayer").toWorld({x * 62 - 31, (6 - y) * 62 - 31});
        char shown = '.';
        for (int sum = 0; sum < 15; ++sum) {
          for (const Node* fog : findFrames(std::to_string(sum) + ".png")) {
            if (fog->containsWorldPoint(at)) shown = "0123456789abcde"[sum];
          }
        }
        rows += shown;
      }
      rows += ' ';
    }
    return rows;
  }
};

TEST_F(Fog, OpensByCornersIsCountedAndComesBackAsSaved) {
  openMap(*this, 2);
  // A sum adds up a cell's open corners: 1 top right, 2 top left, 4 bottom right, 8 bottom left.
  // Arrival clears the 3 by 3 cells around the start, which gives 9 for "Exp"; with the 11 partly
  // open cells around them, 20 rows are stored.
  EXPECT_EQ(picture(), "0000000 04ccc80 05...a0 05...a0 05...a0 ");
  EXPECT_EQ(honor("Exp"), "9");
  EXPECT_EQ(save.row("select count(*) from map2"), "20");

  walk(*this, "ulu");
  const std::string explored = "04c8000 05.ec80 05...a0 05...a0 05...a0 ";
  EXPECT_EQ(picture(), explored);
  EXPECT_EQ(figure("explored"), "28%");
  // Row 11 is cell (4, 2), as (2 - 1) * 7 + 4 = 11. Its corners 2, 4 and 8 are open, which is the
  // "e" of the picture; 10 clear cells of 35 make 28%.
  EXPECT_EQ(save.row("select * from map2 where id = 11"), "11|2|0|4|8");

  restart();
  openMap(*this, 2);
  EXPECT_EQ(picture(), explored);
  EXPECT_EQ(honor("Exp"), "10");

  // With this event stored, a step clears the eight cells around the squad as well, not just its
  // own.
  playerData().sqliteUpdaterandomEvents("shiye");
  walk(*this, "l");
  EXPECT_EQ(picture(), "...a000 ...ec80 .....a0 37...a0 05...a0 ");
}

// The fog that an undone step opened is still open, and is stored with the next step.
TEST_F(Fog, ThatAnUndoneStepOpenedIsStoredWithTheNext) {
  openMap(*this, 2);
  walk(*this, "ul");
  const std::string stored = save.row("select count(*) from map2");
  save.refuseWrites("player");
  walk(*this, "u");
  EXPECT_THAT(toasts(), ElementsAre(words().SaveFailed));
  EXPECT_THAT(log.takeErrors(), testing::Each(testing::HasSubstr("refused")));
  EXPECT_EQ(save.row("select count(*) from map2"), stored);
  const std::string opened = picture();
  save.allowWrites("player");
  // Cell (3, 4) was clear from the start, so this step adds no fog of its own.
  walk(*this, "d");
  EXPECT_EQ(figure("explored"), "28%");
  restart();
  openMap(*this, 2);
  EXPECT_EQ(picture(), opened);
  EXPECT_EQ(honor("Exp"), "10");
}

class FogPixels : public RoamTest {
 protected:
  FogPixels() : RoamTest({.renders = true}) {}
};

TEST_F(FogPixels, NeighboursJoinWithoutASeamAtEveryZoom) {
  openMap(*this, 2);
  walk(*this, "urru");
  advance(0.6);
  for (int notch = 0; notch < 5; ++notch) {
    const Image screen = engine().capture();
    const Node& layer = byKey("mapLayer");
    const auto green = [&](Vec2 at, int dx, int dy) {
      const Vec2 pixel = engine().toPixels().apply(layer.toWorld(at));
      return int{screen.at(static_cast<int>(pixel.x) + dx, static_cast<int>(pixel.y) + dy).g};
    };
    // Down the borders of the dark column 1 and along that of the dark row 1, a seam would be a
    // step or a line.
    int worst = 0;
    // The borders lie at x = 62 and y = 248, four rows of 62 up. Each border pixel is compared
    // with its neighbour on either side.
    for (int along = 66; along < 180; ++along) {
      for (const int side : {-1, 1}) {
        worst = std::max(
            worst, std::abs(green({62, along + 124}, side, 0) - green({62, along + 124}, 0, 0)));
        worst = std::max(worst, std::abs(green({along, 248}, 0, side) - green({along, 248}, 0, 0)));
      }
    }
    EXPECT_LE(worst, 2) << "at scale " << layer.scale().x;
    wheel(kCenter, -1.6);
  }
}

}  // namespace
}  // namespace vesk::test
