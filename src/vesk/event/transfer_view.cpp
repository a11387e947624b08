/*
 * Builds the pages that move the squad elsewhere: a list of maps, a gate that asks for items, and
 * a jump to a port. Where a callback opens an action, the change of screen waits in whenKept, so
 * the player does not leave on a change that is then undone.
 */
#include "vesk/event/event_controller.h"
#include "vesk/roam/roam_controller.h"

namespace vesk {

void EventUI::delivery(const EventRecord& event) {
  Page& page = init("destinations", words.TransferList, "");
  RowList& list = page.addList(84);
  for (const MapRecord* map : chain.destinations()) {
    Node& row = list.addRow();
    veskPublic.normalBtn(row, row.size().center(), map->name, [this, map] {
      const SaveAction action(playerData);
      chain.travelTo(map->MapId);
      playerData.whenKept([this] { openOtherMap(); });
    });
  }
  page.addLastButton(words.Exit, goOn(event));
}

void EventUI::deliverypoint(const EventRecord& event) {
  Page& page = init("gate", words.Transfer, event.desc);
  const ItemCounts& needed = chain.port().itemConditions;
  // Names each item that falls short. The main button then offers the transfer if nothing is
  // missing, or else the way to the market.
  for (const auto& [id, amount] : needed) {
    if (sortie_.held(id) < amount) page.addNeed(words.NeedItem, itemOfMap(playerData, id).name);
  }
  if (sortie_.holds(needed)) {
    page.addMainButton(words.Transfer, [this] { ToOtherMap(); }).setKey("transfer");
  } else {
    page.addMainButton(words.Buy, [this] { detourToMarket(); });
  }
  page.addLastButton(words.Exit, goOn(event));
}

// The cell stays out of the player record until the way back, since the market saves that record.
void EventUI::detourToMarket() {
  const SaveAction action(playerData);
  sortie_.end();
  playerData.whenKept([this] {
    CloseMap(true);
    // Map and cell are copied as the market opens, so the way back does not depend on what the
    // ended sortie still holds.
    navigator.openBlackshop([this, mapId = sortie_.map().MapId, cell = sortie_.cell] {
      playerData.player.temp.m_HeroX = cell.x;
      playerData.player.temp.m_HeroY = cell.y;
      roam_.Create_Map(mapId);
    });
  });
}

void EventUI::deliveryToPort(const EventRecord& event) {
  Page& page = init("jumpPad", words.Transfer, event.desc);
  // The event is held by reference and must outlive the page. next() runs inside the action, ahead
  // of the jump.
  const auto jump = [this, &event, next = goOn(event)] {
    const SaveAction action(playerData);
    next();
    playerData.whenKept([this, &event] { roam_.deliveryToPort(event.triggleitem); });
  };
  page.addMainButton(words.Transfer, jump).setKey("transfer");
  page.addLastButton(words.Exit, goOn(event));
}

}  // namespace vesk
