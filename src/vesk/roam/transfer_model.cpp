/*
 * Charges for the trip home and ends the sortie, and prepares the lesson that teaches it. The fare
 * is settled first, trying the cheapest way before the next, and the sortie ends only if that
 * succeeded.
 */
#include "vesk/roam/transfer_model.h"

#include <fmt/core.h>

#include "vesk/captain/ability_model.h"
#include "vesk/castle/honor_model.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/roam/sortie_model.h"

namespace vesk {
namespace {

Verdict payFare(PlayerData& playerData, const SortieModel& sortie, HonorModel& honors) {
  if (isHaveTransferCap(playerData)) return {true};
  // held() adds bag and inventory, so when the bag has no device the inventory must have one. The
  // bag's goes first, and only a trip paid with a device counts for the honor.
  if (sortie.held(kTransferDevice) > 0) {
    if (playerData.getItemTempNum(kTransferDevice) > 0) {
      playerData.addItemTemp(kTransferDevice, -1);
    } else {
      playerData.addItem(kTransferDevice, -1, sortie.itemSource());
    }
    honors.addHonor("Delivery", 1);
    return {true};
  }
  const Tables& tables = playerData.tables();
  const std::string& diamond = tables.itemConf.at("diamond").name;
  if (!getItemEnough(playerData, "diamond", kUrgentTransferDiamonds)) {
    return {false, tables.words.shortOf(diamond)};
  }
  playerData.addItem("diamond", -kUrgentTransferDiamonds, sortie.itemSource());
  return {true, tables.words.join(diamond, fmt::format("-{}", kUrgentTransferDiamonds))};
}

}  // namespace

bool isTransferKnown(const PlayerData& playerData) {
  return playerData.isPlaceOccupied(kTransferMap, kTransferPlace);
}

Verdict transferHome(PlayerData& playerData, SortieModel& sortie, HonorModel& honors) {
  SaveAction action(playerData);
  Verdict paid = payFare(playerData, sortie, honors);
  // Paying comes before this because ending empties the bag, where the device may lie. A refused
  // fare leaves the sortie running.
  if (paid) sortie.endByTransfer();
  return paid;
}

void beginTransferLesson(PlayerData& playerData, const SortieModel& sortie) {
  SaveAction action(playerData);
  // One device is enough for payFare to find, so a player who holds one already gets no other.
  if (sortie.held(kTransferDevice) <= 0)
    playerData.addItem(kTransferDevice, 1, sortie.itemSource());
  std::optional<int>& lessons = playerData.player.wizard.transferBtn;
  lessons = lessons.value_or(0) + 1;
  playerData.sqliteUpdatePlayer();
}

}  // namespace vesk
