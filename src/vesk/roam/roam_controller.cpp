#include "vesk/roam/roam_controller.h"

#include "base/log.h"
#include "vesk/castle/castle_model.h"
#include "vesk/roam/map_screen_controller.h"

namespace vesk {

void Roam::Create_Map(int mapId) {
  closeMap(true);
  const MapRecord* map = tables.GetMapRes(mapId);
  if (!map) {
    // Only a save from elsewhere names one; the hub would try to resume it for ever.
    log.error("no map {}", mapId);
    playerData.player.temp.m_MapId.reset();
    playerData.player.temp.m_HeroX.reset();
    navigator.openCity();
    return;
  }
  loading_ = veskPublic.addLoadingPicture(ui.bg);
  loading_->runAction(act::after(0, [this, map] {
    loading_.remove();
    init(*map);
  }));
}

void Roam::init(const MapRecord& map) {
  sys.firstInCity = false;
  veskPublic.muteCityInfo();
  sortie.open(map);
  // It outlasts the screen.
  bus.registerHandler<Vesk_Events::playMapMusic>("mapInfo",
                                                 [this, &map] { sounds.playMusic(map.music); });
  const auto Create_Map_Init = [this] {
    bus.fire<Vesk_Events::playMapMusic>();
    screen_ = &Screen::open<MapScreen>(*this, *this);
    baseNode_ = screen_->root;
  };
  const bool isFirstVisit = playerData.mapPort.try_emplace(map.MapId).second;
  if (!isFirstVisit || map.MapId == 1) return Create_Map_Init();

  SaveAction action(playerData);
  CastleModel(playerData, bus, honors).FillUpArms();
  playerData.sqliteUpdatePlayer();
  // Refused, the map is new to the file still, and its next opening fills the squad up.
  playerData.whenKept(
      [this, &map, Create_Map_Init] { veskPublic.mapAction(map.MapId, Create_Map_Init); },
      [this, &map, Create_Map_Init] {
        if (const auto found = playerData.mapPort.find(map.MapId);
            found != playerData.mapPort.end() && found->second.empty()) {
          playerData.mapPort.erase(found);
        }
        Create_Map_Init();
      });
}

void Roam::closeMap(bool Nocity) {
  loading_.remove();
  baseNode_.remove();
  if (!Nocity) navigator.openCity();
}

bool Roam::isMoveLock() const {
  return !screen() || screen()->isMoveLock();
}

void Roam::lock() {
  if (screen()) screen()->lock();
}

void Roam::unlockSoon() {
  if (screen()) screen()->unlockSoon();
}

PortState Roam::isShowPort(const PortRecord& port) {
  return screen() ? screen()->isShowPort(port) : sortie.isShowPort(port);
}

void Roam::deliveryToPort(std::string_view code) {
  if (screen()) screen()->deliveryToPort(sortie.map().cellOf(code).value_or(sortie.cell));
}

void Roam::returnToTransfer() {
  if (!screen()) return;
  // The point is used up and the squad is there, in one write; refused, the squad stays.
  const Cell point = sortie.returnPoint().value_or(sortie.startCell());
  sortie.cell = point;
  playerData.player.temp.ToTransfer.reset();
  sortie.recordCell();
  playerData.sqliteUpdatePlayer();
  playerData.whenKept([this, point] {
    if (!screen()) return;
    screen()->deliveryToPort(point);
    screen()->ToTransferUpd();
  });
}

}  // namespace vesk
