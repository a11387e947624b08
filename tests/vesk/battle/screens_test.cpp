/*
 * Runs whole battles on the staged game and checks what the player sees, when the battle hands
 * back and what it costs in soldiers. BattleStage collects the closing events in one string, so a
 * single comparison covers their order and number, and it writes "early" if the battle is still on
 * the stage when its result arrives. The first test uses the battle model without a screen as the
 * measure for the screen. Others pin down positions, pauses, sounds and the rising numbers, for
 * monster battles as well as the arena.
 */
#include <gmock/gmock.h>

#include "engine/particles.h"
#include "support/stage.h"
#include "vesk/battle/battle_model.h"
#include "vesk/battle/encounter_model.h"
#include "vesk/battle/numbers_view.h"
#include "vesk/battle/sides_model.h"

namespace vesk::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using enum BattleResult::Kind;

MapRecord testMap() {
  const MonsterRecord ogre{.id = "ogre",
                           .name = "Ogre",
                           .pic = "icon_gun.png",
                           .atkMin = 4,
                           .atkMax = 12,
                           .blood = 200,
                           .speed = 1.7,
                           .tagNum = 2,
                           .num = 12,
                           .skill = "Burn"};
  MonsterRecord titan = ogre;
  titan.id = "titan";
  titan.type = MonsterType::Boss;
  titan.num = 1000;
  return {.monster = {"monster", {ogre, titan}}};
}

// Stands in for the caller of a battle: it starts one and keeps what comes back in told and
// result. A test watches one battle per stage, since told is not cleared between them.
class BattleStage : public Stage {
 public:
  explicit BattleStage(DriverOptions options = {}) : Stage(std::move(options)) {
    game().bus.registerHandler<Vesk_Events::playMapMusic>("test", [this] { told += "music "; });
    game().bus.registerHandler<Vesk_Events::PVPBattle>("test", [this](const auto& result) {
      told += findKey("battle") ? "early" : result.isWin ? "won" : "lost";
    });
  }

  void setSquad(const UnitStacks& squad) {
    // The squad and the owned soldiers are separate records; both are set to the same counts so
    // that losses can be read from troopCount later.
    playerData().player.hero.member = squad;
    for (const UnitStack& stack : squad) playerData().sqliteUpdateMapGetArms(stack.id, stack.num);
  }
  void enter(std::string monster, std::optional<BattleTestData> testData = {}) {
    const auto onEnd = [this](const BattleResult& end) {
      result = end.kind;
      told += findKey("battle") ? "early" : end.monsterid;
    };
    navigator().EnterBattle(game().ui.bg, {.map = map,
                                           .monsterid = std::move(monster),
                                           .onEnd = onEnd,
                                           .testData = std::move(testData)});
  }
  // Seconds until the battle has handed back.
  double watch() {
    const double start = engine().scheduler().now();
    // Gives up after 100 seconds of waiting, which fails the test instead of hanging it.
    EXPECT_TRUE(advanceUntil([this] { return !told.empty(); }, 100));
    return engine().scheduler().now() - start;
  }
  Vec2 placeOf(std::string_view card) { return byKey(card).toWorld({}); }

  const MapRecord map = testMap();
  std::string told;
  std::optional<BattleResult::Kind> result;
};

// The empty scout entry keeps its place, so the later units stay in slots 2 to 4 and a unit's slot
// can be used as an index into this list.
const UnitStacks kSquad{
    {"marines", 8}, {"scout", 0}, {"medicals", 6}, {"wanderingbig", 8}, {"engins", 7}};

TEST(BattleScreen, SavesWhatTheRulesGiveAtAnyFrameRateAndSpeed) {
  for (const std::uint64_t seed : {1, 2, 3}) {
    for (const auto& [framesASecond, speed] : {std::pair(30, 1), {60, 1}, {60, 7}}) {
      BattleStage stage({.seed = seed});
      stage.frameSeconds = 1.0 / framesASecond;
      stage.engine().scheduler().setTimeScale(speed);
      stage.setSquad(kSquad);

      // Must be copied before the battle is entered, while the game's generator is still in the
      // state the screen will start from. Being a copy, it leaves the game's own rolls untouched.
      Random dice = stage.game().random;
      dice.next();  // the choice of the monster
      Battle unseen(squadSide(stage.playerData(), dice),
                    monsterSide(stage.tables(), stage.map.monster.at("ogre")), dice.next());
      ASSERT_TRUE(unseen.fight());

      stage.enter("ogre");
      // The closing pause is 0.4 seconds. The tolerance is 2.1 frames of scaled time: 0.07 at 30
      // frames a second, but 0.245 at 60 with speed 7, where one frame covers 7/60 of a second.
      EXPECT_NEAR(stage.watch(), unseen.seconds() + 0.4, 2.1 * speed / framesASecond);
      EXPECT_EQ(stage.result, battleSucc);
      EXPECT_EQ(stage.told, "music ogre");
      EXPECT_THAT(stage.sounds().music, ElementsAre("battle_bg"));
      stage.reenter();
      int losses = 0;
      for (const BattleUnit& unit : unseen.side(Camp::Own)) {
        const int before = kSquad[unit.slot].num;
        // Healing can leave a stack with more soldiers than it brought; the save must not gain
        // them.
        EXPECT_EQ(stage.playerData().troopCount(unit.id), std::min(unit.NumCurr, before));
        losses += unit.NumCurr < before;
      }
      // Without a loss in the squad, the comparison above would also pass if nothing had been
      // saved.
      EXPECT_GT(losses, 0);
    }
  }
}

TEST(BattleScreen, ABossWipesTheSquadOut) {
  BattleStage stage;
  stage.setSquad(kSquad);
  stage.enter("titan");
  EXPECT_TRUE(stage.findKey("fire"));
  EXPECT_THAT(stage.sounds().music, ElementsAre("battle_boss_bg"));
  EXPECT_EQ(stage.placeOf("card3"), Vec2(520, 200));
  EXPECT_EQ(stage.placeOf("card4"), Vec2(220, 75));
  // Cards count from 1, so card2 is the scout, who has no soldiers and is marked dead from the
  // start.
  EXPECT_EQ(stage.byKey("deadLay").position(), stage.placeOf("card2"));
  // Looked for inside card1, because another stack also has 8 soldiers.
  EXPECT_TRUE(stage.findText(fmt::format(" 8/{}", stage.playerData().unitCapacity("marines")),
                             &stage.byKey("card1")));
  EXPECT_EQ(stage.findFrames("MonsterbloodBar.png").size(), 30u);

  stage.waitForText(stage.words().lost);
  EXPECT_NEAR(stage.watch(), 0.4, 0.02);
  EXPECT_EQ(stage.result, battleFail);
  stage.reenter();
  for (const UnitStack& stack : kSquad) EXPECT_EQ(stage.playerData().troopCount(stack.id), 0);
}

TEST(BattleScreen, AnUnknownMonsterHandsBackAtOnce) {
  BattleStage stage;
  stage.enter("nobody");
  EXPECT_EQ(stage.result, NoSuchMonster);
  // No "music " in front: the result is handed over inside enter(), and the map music is not
  // started again.
  EXPECT_EQ(stage.told, "nobody");
  EXPECT_THAT(stage.log.takeErrors(), ElementsAre(testing::HasSubstr("nobody")));
}

TEST(BattleScreen, ATestBattleCostsNothingAndWaitsForATouch) {
  BattleStage stage;
  stage.setSquad(kSquad);
  stage.enter("ogre", BattleTestData{80, {{"marines", 2}}});
  EXPECT_TRUE(stage.showsText(" 80/80"));
  // A touch during the fight must not be remembered, or the battle would close by itself once it
  // is lost.
  stage.tap({320, 480});
  stage.waitForText(stage.words().lost);
  stage.advance(5);
  EXPECT_EQ(stage.told, "");
  stage.tap({320, 480});
  EXPECT_EQ(stage.told, "music ogre");
  EXPECT_EQ(stage.playerData().troopCount("marines"), 8);
}

// A missing frame, sound or particle file is an error, and fails this.
TEST(BattleScreen, EveryUnitTypeShowsItsAttackAndItsSkill) {
  BattleStage stage;
  stage.frameSeconds = 0.1;
  for (const UnitType& type : stage.tables().arms) {
    SCOPED_TRACE(type.id);
    // The list of sounds keeps growing over the loop; this marks where the current unit type
    // begins.
    const std::size_t heard = stage.sounds().effects.size();
    const ArenaTeam team{.heros = {{type.id, 50}, {type.id, 50}}};
    stage.navigator().EnterPvpBattle(stage.game().ui.bg, team, team);
    stage.advance(12.1);
    const std::vector sounds(stage.sounds().effects.begin() + heard, stage.sounds().effects.end());
    EXPECT_THAT(sounds, Contains(nameOf(type.atkAct)));
    const std::string& effect = stage.tables().skill.at(type.skill).effect;
    // A skill's effect name is also the name of its sound. Skills without an effect are let
    // through.
    EXPECT_TRUE(effect.empty() || std::ranges::count(sounds, effect) > 0);
    stage.game().ui.bg.removeAllChildren();
  }
  for (const SkillConf& skill : stage.tables().skill) {
    if (!skill.icon.empty()) stage.game().xui.frame(skill.icon);
    if (skill.effect.empty()) continue;
    Handle<ParticleSystem> effect = stage.game().xui.addParticle(stage.game().ui.bg, skill.effect);
    effect->setRemovesWhenFinished(true);
    // The handle turns empty when the finished particles are removed, so an effect that runs on
    // past 2.5 seconds fails here.
    EXPECT_TRUE(stage.advanceUntil([&] { return !effect; }, 2.5)) << skill.effect;
  }
}

TEST(BattleScreen, NumbersRiseAQuarterOfASecondApartButATalentsAtOnce) {
  BattleStage stage;
  auto& port = stage.game().ui.bg.add<DmgPortNode>(stage.game().xui, Vec2{300, 300}, false);
  port.showDmgNum(-12, false);
  port.showMiss();
  port.showDmgNum(3, true);
  // The loss and the talent's gain start together at 0, and the miss has to wait until 0.25. So it
  // is absent at 0.2 and present at 0.3, and by 0.8 all three are gone.
  stage.advance(0.2);
  EXPECT_TRUE(stage.findKey("loss") && stage.findKey("gain") && !stage.showsText("miss"));
  stage.advance(0.1);
  EXPECT_TRUE(stage.findKey("loss") && stage.showsText("miss"));
  stage.advance(0.5);
  EXPECT_TRUE(port.children().empty());
}

TEST(ArenaBattle, MirrorsTheRivalAndCostsNoSoldiers) {
  BattleStage stage;
  stage.setSquad(kSquad);
  // Taken after setSquad, so the comparison at the end covers just what the arena battle did.
  const PlayerState before = stage.playerData();
  stage.navigator().EnterPvpBattle(stage.game().ui.bg, {.heros = kSquad},
                                   {.heros = {{"Kelgshus", 30}, {"scout", -1}, {"recruit", 0}}});
  EXPECT_EQ(stage.placeOf("rival1"), Vec2(220, 760));
  EXPECT_EQ(stage.placeOf("rival2"), Vec2(420, 760));
  const Transform count = stage.byText(" 30/30").toWorld();
  // Positive scales on both axes mean that the rival's count stays readable although its side is
  // mirrored.
  EXPECT_TRUE(count.a > 0 && count.d > 0);

  stage.waitForText(stage.words().lost);
  EXPECT_NEAR(stage.watch(), 2.2, 0.02);
  // Time for a second result to arrive; told would then read "lostlost".
  stage.advance(3);
  EXPECT_EQ(stage.told, "lost");
  EXPECT_TRUE(before == stage.playerData());
}

TEST(ArenaBattle, ARivalWithoutAnArmyIsBeatenAtOnce) {
  BattleStage stage;
  stage.navigator().EnterPvpBattle(stage.game().ui.bg, {.heros = kSquad}, {});
  EXPECT_TRUE(stage.showsText(stage.words().win));
  EXPECT_NEAR(stage.watch(), 2.2, 0.04);
  EXPECT_EQ(stage.told, "won");
  EXPECT_THAT(stage.sounds().effects, testing::IsEmpty());
}

}  // namespace
}  // namespace vesk::test
