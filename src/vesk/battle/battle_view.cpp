/*
 * Sets up the squad's fight against a map's monster, shows it, then saves the losses and reports
 * the result. EnterBattle picks the monster and opens a MonsterBattle, whose constructor builds
 * the nodes of both sides before it starts the battle. After that, control comes back through the
 * callbacks that the battle makes while it advances. The last of them, onDecided, puts up the
 * banner, and from there a timer or a tap leads to Close().
 */
#include "vesk/battle/battle_view.h"

#include <functional>
#include <memory>

#include "base/log.h"
#include "engine/particles.h"
#include "vesk/battle/actor_view.h"
#include "vesk/battle/field_view.h"
#include "vesk/battle/sides_model.h"

namespace vesk {
namespace {

BattleSide ownSide(const Context& context, const Encounter& encounter) {
  return encounter.testData ? testSide(context.playerData, encounter.testData->members)
                            : squadSide(context.playerData, context.random);
}

class MonsterBattle : public BattleField {
 public:
  // The base is built first, so ownSide() still reads the encounter before encounter_ takes it
  // over. Since actor_ is declared before effects_, the portrait also joins bg ahead of the
  // effects.
  MonsterBattle(const Context& context, Node& parent, Encounter encounter,
                const MonsterRecord& record, BattleSide monster)
      : BattleField(context, parent, ownSide(context, encounter), std::move(monster)),
        encounter_(std::move(encounter)),
        record_(record),
        actor_(xui.addSprite(bg, record.pic, sys.center), engine.decorRandom()),
        effects_(xui.addNode(bg, sys.center)) {
    addMonster(battle.side(Camp::Enemy).front());
    for (const BattleUnit& unit : battle.side(Camp::Own)) addCard(unit, unit.NumMax, effects_);
    sounds.playMusic(record.type == MonsterType::Boss ? "battle_boss_bg" : "battle_bg");
    // Comes last, because it may call the handlers below at once, and they look up the nodes added
    // above. In the base constructor those virtual calls would not reach this class.
    StartBattle();
  }

 private:
  void addMonster(const BattleUnit& unit) {
    const Vec2 bar{sys.cx, sys.height - 160};
    if (record_.type != MonsterType::Ordinary) {
      xui.addParticle(bg, record_.type == MonsterType::Boss ? "bossfire" : "elitefire",
                      bar + Vec2{0, -10})
          .setKey("fire");
    }
    xui.addSprite(bg, "boss_blood_bg.png", bar);
    xui.addLabel(bg, record_.desc, colors::titlemini, 20, {10, sys.height - 10}, ap::leftTop)
        .setDms(sys.width - 50)
        .fit(0, 52);
    xui.addLabel(bg, record_.name, colors::titlemini, 30, bar + Vec2{0, 80})
        .fit(sys.width - 50)
        .setOutline(kBlack);

    auto& troops = cg.add<BloodBarClass>(context(), bar + Vec2{-20, 0}, "MonsterBloodBarBg.png",
                                         "MonsterbloodBar.png", unit.NumMax);
    troops.setKey("monster");
    troops.placeLabel({160, 45}, 20).setOutline(kBlack);
    xui.addSprite(cg, tables.icons.at(record_.typePic), bar + Vec2{152, 0});
    // cardBar, injured and deadLay stay unset, since a monster has no card; the handlers that use
    // them are reached for heroes or check for one.
    addUnit(unit,
            {.BloodBar = &troops,
             .SkillBar = &cg.add<SkillMonsterBarClass>(context(), bar + Vec2{-20, -10}, effects_),
             .dmgPortNode = &fg.add<DmgPortNode>(xui, sys.center + Vec2{0, 100}, false),
             .nodeSkill = &xui.addNode(bg, bar + Vec2{-160, -40}),
             .iconStep = 30});
  }

  void onAmount(const BattleUnit& unit, double amount, bool special) override {
    BattleField::onAmount(unit, amount, special);
    // Losses arrive as negative amounts, so a heal scatters no impact.
    if (!unit.monster || amount > 0) return;
    // Scattering with decorRandom leaves the battle's own seeded draws untouched, and with them
    // the outcome.
    Random& dice = engine.decorRandom();
    xui.addParticle(effects_, "impact", {dice.real(-80, 80), dice.real(-70, 50)})
        .setRemovesWhenFinished(true);
  }

  void onHurt(const BattleUnit& unit) override {
    BattleField::onHurt(unit);
    if (!unit.monster) return;
    // Must come before Beating(), so that the fatal blow already brings the picture to rest.
    if (unit.isDead) actor_.still();
    actor_.Beating();
  }

  void onActed(const BattleUnit& unit) override {
    // Follows a cast as well as a normal attack, since Battle::act reports both here.
    if (unit.monster) actor_.Attack();
  }

  void onDecided(bool isWin) override {
    if (isWin) actor_.Dead();
    Node& banner = addBanner(isWin, sys.center + Vec2{0, -100});
    // Rises from 100 below the centre to 100 above it.
    banner.runAction(act::moveBy(0.2, {0, 200}));
    // The close has to wait: this call comes from inside the battle's advance, and the field still
    // goes over the unit nodes once that returns.
    banner.runAction(act::after(0.4, [this] {
      if (!encounter_.testData) return Close();
      xui.creMaskLy(
          root, kClear, [this] { Close(); }, true);
    }));
  }

  void Close() {
    // A refused leave() stops here, before anything is saved or reported.
    if (!leave()) return;
    PlayerData& data = playerData;
    // The close runs from the banner's timer or a tap, outside any action, so its own end decides.
    const SaveAction action(data);  // the losses, and what they won
    // Registered before anything changes. `action` lives until Close() returns, so it also spans
    // the onEnd call below.
    data.whenKept({}, encounter_.onUndone);
    UnitStacks losses;
    // A test battle skips saveSurvivors and reports empty losses.
    if (!encounter_.testData) losses = saveSurvivors(data, battle.side(Camp::Own));
    root.removeFromParent();
    bus.fire<Vesk_Events::playMapMusic>({});
    using enum BattleResult::Kind;
    if (encounter_.onEnd) {
      // Close() is reached only by way of onDecided, so isWin() holds a value.
      encounter_.onEnd({*battle.isWin() ? battleSucc : battleFail, record_.id, std::move(losses)});
    }
  }

  Encounter encounter_;
  const MonsterRecord& record_;
  Actor actor_;
  Node& effects_;
};

}  // namespace

void EnterBattle(const Context& context, Node& parent, Encounter encounter) {
  const Id id = encounter.chooseMonster(context.random);
  const MonsterRecord* record = encounter.map.monster.find(id);
  if (!record) {
    context.log.error("map {} has no monster \"{}\" (of \"{}\")", encounter.map.MapId, id,
                      encounter.monsterid);
    if (encounter.onEnd) encounter.onEnd({BattleResult::Kind::NoSuchMonster, id});
    return;
  }
  // Read before the encounter is moved away below. `record` survives that move, because it points
  // into the map, which the encounter merely refers to.
  const int count = encounter.testData ? encounter.testData->monsterNum : record->num;
  Screen::open<MonsterBattle>(context, parent, std::move(encounter), *record,
                              monsterSide(context.tables, *record, count));
}

}  // namespace vesk
