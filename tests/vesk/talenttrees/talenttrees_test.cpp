/*
 * Plays the talent page by touch and compares the texts on screen with the rows in the save. A
 * talent lights only when its parent is lit and enough gems are free; gems are counted as used but
 * stay in the player's hands. Putting a talent out also puts out what hangs below it. Two tests
 * read the Talenttrees model directly, one to find a suitable talent and one to check the layout
 * and data of the whole tree.
 */
#include <gmock/gmock.h>

#include <set>

#include "base/text.h"
#include "support/stage.h"
#include "vesk/talenttrees/talenttrees_model.h"

namespace vesk::test {
namespace {

using testing::ElementsAre;

class TalentTree : public testing::Test, public Stage {
 protected:
  // The gems must be set before the page opens. The 1.3 seconds outlast the building of the page,
  // which is still going on after one second and ignores touches.
  void open(Count gems) {
    setItems({{"stargem", gems}});
    navigator().openTalenttrees([this] { ++closings; });
    advance(1.3);
  }
  // Wherever the talent lies: a touch beyond the screen's edge still reaches the canvas.
  void light(const char* id) {
    // The first tap selects and the second lights. A talent that is already selected needs only
    // one.
    tapKey(id);
    tapKey(id);
  }
  // Gives id|state per talent. One never lit has no row, while one put out keeps its row with 0.
  std::vector<std::string> saved() { return save.rows("SELECT * FROM talenttrees ORDER BY dbid"); }

  int closings = 0;
};

TEST_F(TalentTree, TwoTapsLightATalentAndItsCrossPutsOutAllBelow) {
  open(4);
  EXPECT_FALSE(findKey("dunjiamin2"));
  light("dunjiamin1");  // shown, but locked under its parent
  tapKey("dunPshield");
  EXPECT_TRUE(showsText(tables().nebulamiracle.at("dunPshield").desc));
  // One tap on the root has shown its description, but nothing is stored yet.
  EXPECT_THAT(saved(), ElementsAre());

  tapKey("dunPshield");
  // Only two of these four light. The root uses 2 of the 4 gems, and the two stored as 10002 and
  // 10004 use up the rest.
  for (const char* id : {"dunjiamin1", "dunjiamin2", "dunPstrong", "yilPjine"}) light(id);
  EXPECT_THAT(saved(), ElementsAre("10001|1", "10002|1", "10004|1"));
  EXPECT_EQ(byText("4/4").text(), "4/4");
  EXPECT_EQ(save.item("stargem"), 4);

  tapKey("dunjiamin1");
  const unsigned before = save.commits();
  tapKey("deleteBtn");
  // Two talents go out, but in a single commit, so the save can't hold half of the change.
  EXPECT_EQ(save.commits(), before + 1);
  EXPECT_THAT(saved(), ElementsAre("10001|1", "10002|0", "10004|0"));
  tapKey("dunjiamin1");  // still selected
  // Lighting the parent again does not bring back the talent below it: 10004 stays at 0.
  EXPECT_THAT(saved(), ElementsAre("10001|1", "10002|1", "10004|0"));

  tapKey("back");
  EXPECT_EQ(closings, 1);
  EXPECT_THAT(texts(), ElementsAre());
}

TEST_F(TalentTree, AnUndoneCrossLeavesTheTalentsLit) {
  open(4);
  tapKey("dunPshield");
  tapKey("dunPshield");
  for (const char* id : {"dunjiamin1", "dunjiamin2", "dunPstrong", "yilPjine"}) light(id);
  save.refuseWrites("talenttrees");
  tapKey("dunjiamin1");
  tapKey("deleteBtn");
  EXPECT_THAT(toasts(), ElementsAre(words().SaveFailed));
  EXPECT_THAT(log.takeErrors(), testing::Each(testing::HasSubstr("refused")));
  EXPECT_THAT(saved(), ElementsAre("10001|1", "10002|1", "10004|1"));
  EXPECT_TRUE(showsText("4/4"));

  save.allowWrites("talenttrees");
  // The refused attempt left the talent selected with its cross, so one tap is enough to try
  // again. Now 2/4 remains, the root's share.
  tapKey("deleteBtn");
  EXPECT_THAT(saved(), ElementsAre("10001|1", "10002|0", "10004|0"));
  EXPECT_TRUE(showsText("2/4"));
}

// A small talent's cross juts out beyond its edge; a touch there is still the cross's alone.
TEST_F(TalentTree, TheCrossTakesItsTouchAlsoBeyondItsTalent) {
  open(4);
  light("dunPshield");
  light("dunjiamin1");
  Node& talent = byKey("dunjiamin1");
  const Rect cross = byKey("deleteBtn", &talent).worldBox();
  // Without this overhang the tap below would land on the talent itself and prove nothing.
  ASSERT_GT(cross.maxX(), talent.worldBox().maxX());

  tap(Vec2{cross.maxX() - 2, cross.center().y});
  EXPECT_THAT(saved(), ElementsAre("10001|1", "10002|0"));
  EXPECT_TRUE(showsText(tables().nebulamiracle.at("dunjiamin1").desc));  // still selected
}

TEST_F(TalentTree, AMajorTalentMayAskForGemsHeld) {
  const Talenttrees tree(playerData());
  const auto& entries = tree.entries();
  const auto goal =
      std::ranges::find_if(entries, [](auto& each) { return each.conf.totalNum > 0; });
  // Lights every ancestor straight in the save, so that the number of gems held is all that can
  // still stop the goal. parent is an index into entries, empty at a root.
  for (auto above = goal->parent; above; above = entries[*above].parent) {
    playerData().sqliteUpdateTalenttrees(entries[*above].conf.id, true);
  }
  const auto before = saved();
  open(goal->conf.totalNum - 1);
  light(goal->conf.id.c_str());
  EXPECT_THAT(toasts(), ElementsAre(fillIn(words().talenttreesNotEnough, goal->conf.totalNum)));
  EXPECT_EQ(saved(), before);
}

TEST_F(TalentTree, PansFromEmptySkyOnlyAndAsFarAsTheShownTalents) {
  navigator().openTalenttrees([] {});
  advance(1);
  const auto doctor = [&] { return byKey("yilPjine").worldBox().center(); };
  const Vec2 home = doctor();
  // Has no effect, because home is still where the talent lies afterwards; neither do the drag
  // that starts on a talent and the pinch.
  drag({320, 480}, {320, 100});  // still being built
  advance(0.3);
  EXPECT_FALSE(findKey("building"));
  drag(home, home - Vec2{0, 100});
  pinch({320, 480}, 20, 200);
  EXPECT_EQ(doctor(), home);

  // The finger moves 1380 upwards, but the page follows for only 232.
  drag({320, 480}, {320, -900});
  EXPECT_NEAR(doctor().y, home.y - 232, 0.01);  // the farthest root
}

TEST_F(TalentTree, EveryTalentHasItsOwnRoomAndNoLinesCross) {
  const Talenttrees tree(playerData());
  const auto& entries = tree.entries();
  EXPECT_EQ(entries.size(), tables().nebulamiracle.size());
  // The cross product, whose sign tells on which side of the line a point lies. From (0,0) to
  // (1,0), the point (0,1) gives 1 and (0,-1) gives -1.
  const auto side = [](Vec2 from, Vec2 to, Vec2 point) {
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
  };
  // True if the other line's two ends lie on opposite sides of this one. Two lines cross only if
  // this holds both ways. Lines from the same parent give 0 and so don't count.
  const auto parts = [&](const auto& line, const auto& other) {
    const Vec2 from = entries[*line.parent].pos;
    return side(from, line.pos, other.pos) * side(from, line.pos, entries[*other.parent].pos) < 0;
  };
  std::map<std::pair<ArmsClass, TalentEffectType>, double> attr1;
  std::set<TalentEffectType> kinds;
  for (const auto& a : entries) {
    kinds.insert(a.conf.tType);
    // try_emplace keeps the first attr1 seen for a weapon class and effect, so each later talent
    // of that pair is compared with it.
    EXPECT_EQ(attr1.try_emplace({a.conf.armsType, a.conf.tType}, a.conf.attr1).first->second,
              a.conf.attr1)
        << a.conf.id;
    EXPECT_THAT(a.conf.desc, testing::HasSubstr(fmt::format("{}", a.conf.attr2)));
    // Spans only the entries before a, so each pair is compared once and none with itself.
    for (const auto& b : std::span(entries.data(), &a)) {
      EXPECT_GT((a.pos - b.pos).length(), 150) << a.conf.id << " " << b.conf.id;
      EXPECT_FALSE(a.parent && b.parent && parts(a, b) && parts(b, a)) << a.conf.id;
    }
  }
  EXPECT_EQ(kinds.size(), 13u);
}

}  // namespace
}  // namespace vesk::test
