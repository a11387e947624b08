#include "gallery.h"
#include "support/map_fixture.h"
#include "vesk/roam/fog_model.h"

namespace vesk::gallery {
namespace {

// A map whose fog is gone along some paths from its start.
void openExplored(Stage& stage, int mapId) {
  const MapRecord* map = stage.tables().GetMapRes(mapId);
  Cell cell = *map->cellOf("S");
  FogModel fog(stage.playerData(), stage.game().roam->honors, *map, cell);
  Random random(5);
  for (int i = 0; i < map->width() * map->height(); ++i) {
    const Cell next{cell.x + random.between(-1, 1), cell.y + random.between(-1, 1)};
    if (map->contains(next)) fog.UpdateFog(cell = next);
  }
  fog.save();
  UnitStacks squad;
  for (const char* unit :
       {"machinesold", "marines", "medicals", "scout", "Kelgjuewz", "Zpzhanche"}) {
    squad.push_back({unit, stage.playerData().unitCapacity(unit)});
  }
  squad[2].num /= 3;
  test::setSquad(stage, squad);
  test::occupy(stage, 2, {"E4"});
  test::openMap(stage, mapId);
  stage.advance(3);  // an honor may have been announced
}

// How far the map must move along one axis to cover the screen, a little past its edge; a map
// narrower than the screen is centred.
float shiftToCover(float low, float high, float screen) {
  constexpr float kPast = 8;
  if (high - low < screen) return (screen - low - high) / 2;
  if (low > 0) return -low - kPast;
  if (high < screen) return screen - high + kPast;
  return 0;
}

// A pan by real touches. The camera ignores the part of a drag that lies within its dead zone, so
// the drag is that much longer.
void panBy(Stage& stage, Vec2 shift) {
  constexpr float kDeadZone = 40;
  const float most = std::max(std::abs(shift.x), std::abs(shift.y));
  if (most < 1) return;
  const Vec2 center = stage.game().sys.center;
  stage.drag(center, center + shift * ((most + kDeadZone) / most), 2);
}

Shot planet(int mapId) {
  return {"map.planet" + std::to_string(mapId), [mapId](Stage& stage) {
            stage.setItems({{"transfer", mapId % 2 * 12}});
            openExplored(stage, mapId);
            stage.wheel({320, 400}, mapId < 4 ? 0.f : -6.f);
            const Rect map = stage.byKey("mapLayer").worldBox();
            const Size screen = stage.game().sys.size;
            panBy(stage, {shiftToCover(map.minX(), map.maxX(), screen.width),
                          shiftToCover(map.minY(), map.maxY(), screen.height)});
          }};
}

void openFirstSortie(Stage& stage) {
  stage.setStep(WizardStep::FirstSortie);
  test::setSquad(stage, {{"recruit", 10}});
  test::openMap(stage, 1);
}

const Shots kShots{
    {"map.tutorial",
     [](Stage& stage) {
       openFirstSortie(stage);
       stage.advance(7.9);
     }},
    {"map.tutorial_step",
     [](Stage& stage) {
       openFirstSortie(stage);
       test::walk(stage, "u");
       stage.advance(0.4);
     }},
    {"map.tutorial_far",
     [](Stage& stage) {
       test::occupy(stage, 1, {"C1", "B1"});
       openFirstSortie(stage);
       test::walk(stage, "uulllu");
       stage.advance(0.5);
     }},
    {"map.won",
     [](Stage& stage) {
       test::setSquad(stage, {{"recruit", 4}});
       test::openMap(stage, 1);
       test::walk(stage, "uuurrdlllll");
       test::occupy(stage, 1, {"C1"});
       stage.game().roam->deliveryToPort("C1");
       stage.advance(0.35);
       stage.game().bus.fire<Vesk_Events::EventEnd>({"battleSucc", {1, "C1"}});
       stage.advance(0.45);
       // The warning of a weak squad flashes; it is shot at its brightest.
       const Node& warning = *stage.byText(stage.words().BattleWarn).parent();
       for (int i = 0; i < 60 && warning.opacity() < 255; ++i) stage.advance(1.0 / 60);
     }},
    planet(2),
    planet(3),
    planet(4),
    planet(5),
    {"map.transfer_lesson",
     [](Stage& stage) {
       stage.playerData().player.temp.ToTransfer = MapPosition{2, 4, 12};
       openExplored(stage, 2);
       stage.game().bus.fire<Vesk_Events::EventEnd>({"battleSucc", {2, "E4"}});
       stage.advance(7);
     }},
    {"map.item_bank",
     [](Stage& stage) {
       test::openMap(stage, 1);
       int count = 0;
       for (const ItemConf& item : stage.tables().itemConf) {
         if (item.isDrop || ++count < 9)
           stage.playerData().addItemTemp(item.id, item.isDrop ? 128 : 1);
       }
       stage.tapKey("itemBankBtn");
     }},
};

}  // namespace
}  // namespace vesk::gallery
