/*
 * Stages an arena fight on the common battle field, with the own figure in the lower half and the
 * rival's in the upper. EnterPvpBattle draws up both sides and opens the screen, whose constructor
 * places figures, cards and effect layers and then starts the fight. From there the field drives
 * it through onActed and onDecided, which only pose the two figures and end the screen.
 */
#include "vesk/pvp/pvp_battle_view.h"

#include "vesk/battle/actor_view.h"
#include "vesk/battle/field_view.h"
#include "vesk/battle/sides_model.h"

namespace vesk {
namespace {

class PvpBattle : public BattleField {
 public:
  // The base is constructed first, so `bg` is there when the two figures are added to it.
  PvpBattle(const Context& context, Node& parent, BattleSide own, BattleSide rival)
      : BattleField(context, parent, std::move(own), std::move(rival)),
        herospr1_(xui.addSprite(bg, "zhandoulan.png", {sys.cx, sys.cy - 7}, ap::centerTop),
                  engine.decorRandom()),
        herospr2_(xui.addSprite(bg, "zhandouhong.png", {sys.cx, sys.cy + 7}, ap::centerBottom),
                  engine.decorRandom()) {
    xui.addSprite(bg, "lansediwen.png", {sys.cx, sys.cy - 5}, ap::centerTop);
    xui.addSprite(bg, "hongsezhenyingdiwen.png", {sys.cx, sys.cy + 5}, ap::centerBottom)
        .setFlippedY(true);
    // The layers are crossed: the own cards get the upper half, where the rival's figure stands,
    // and the rival's cards the lower one.
    addSide(Camp::Own, addEffectLayer(sys.cy + 5, {sys.cx - 60, sys.cy + 40}, 0.8f));
    addSide(Camp::Enemy, addEffectLayer(0, {sys.cx - 160, 80}, 0.5f));
    sounds.playMusic("battle_bg");
    StartBattle();
  }

 private:
  // A screen-sized layer, shrunk about its centre and cut to the half that begins at `bottom`.
  Node& addEffectLayer(float bottom, Vec2 corner, float scale) {
    // Both halves are sys.cy - 5 high, one from 0 and one from sys.cy + 5, which leaves a gap of
    // 10 in the middle.
    Node& half = xui.addNode(bg, {0, bottom}, {sys.width, sys.cy - 5}, ap::leftBottom);
    half.setClipsToBounds(true);
    // `corner` is in screen coordinates, so the half's own position is taken off: for the own side
    // y becomes sys.cy + 40 + sys.cy - (sys.cy + 5) = sys.cy + 35.
    Node& layer = xui.addNode(half, corner + sys.center - half.position(), sys.size);
    layer.setScale(scale);
    return layer;
  }

  void addSide(Camp camp, Node& playAnimationNode) {
    for (const BattleUnit& unit : battle.side(camp)) addCard(unit, unit.NumCurr, playAnimationNode);
  }

  void onActed(const BattleUnit& unit) override {
    const bool isOwn = unit.camp == Camp::Own;
    (isOwn ? herospr1_ : herospr2_).Attack();
    (isOwn ? herospr2_ : herospr1_).Beating();
  }

  // `isWin` is seen from the own side, whose figure is herospr1_.
  void onDecided(bool isWin) override {
    (isWin ? herospr1_ : herospr2_).still();
    (isWin ? herospr2_ : herospr1_).Dead();
    addBanner(isWin, sys.center).runAction(act::after(2.2, [this, isWin] {
      root.removeFromParent();
      bus.fire<Vesk_Events::PVPBattle>({isWin});
    }));
  }

  Actor herospr1_;
  Actor herospr2_;
};

}  // namespace

void EnterPvpBattle(const Context& context, Node& parent, const ArenaTeam& own,
                    const ArenaTeam& rival) {
  // Two statements rather than two arguments of one call, whose order C++ leaves open: the own
  // side always draws its random numbers first.
  BattleSide ownSide = arenaSide(context.playerData, own, context.random);
  BattleSide rivalSide = arenaSide(context.playerData, rival, context.random);
  Screen::open<PvpBattle>(context, parent, std::move(ownSide), std::move(rivalSide));
}

}  // namespace vesk
