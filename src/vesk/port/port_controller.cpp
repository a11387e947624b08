/*
 * Turns the kind of an entry into what happens on the map: a page, a notice, an event chain, an
 * ambush or a way back. Pages and the ambush lock the map first; Close() ends a page and asks for
 * the unlocking. Entering from a place's page runs through enter(), which fires EnterPort; the
 * page's own listener takes the payment on that event, and then the chain starts. The handles to
 * the page and the ambush let an undone arrival clear away whichever is open.
 */
#include "vesk/port/port_controller.h"

namespace vesk {
namespace {

constexpr std::size_t kLongList = 6;  // needs the room of the picture

}  // namespace

PortEntry PortUI::EnterPort(const PortRecord& port, Node& parent) {
  // The arrival that enters it was undone, and the squad is back on its stored cell: what the
  // entry opened closes, and a chain that it started is cut off as by a restart.
  playerData.whenKept({}, [this] {
    m_PlaceLayer_.remove();
    ambush_.remove();
    events_.cutOff();
  });
  // The chain learns of the place before any branch below can start an event.
  events_.chain.enter(port);
  const EntryModel entry(playerData, roam_.sortie, port);
  switch (entry.kind(roam_.isShowPort(port))) {
    case EntryKind::Nothing:
      return PortEntry::Nothing;
    case EntryKind::Leave:
      return PortEntry::Leave;
    case EntryKind::Conditions:
      showConditions(entry, parent);
      break;
    case EntryKind::PlaceScreen:
      showPlace(entry, parent);
      break;
    case EntryKind::Chain:
      events_.start(entry.firstEvent());
      break;
    case EntryKind::OccupiedChain:
      // Not firstEvent(): a TransferStation comes here unoccupied as well, and would then get its
      // nooccupyevent.
      events_.start(port.occupyevent);
      break;
    case EntryKind::Ambush:
      WOW(entry, parent);
      break;
    case EntryKind::Notice:
      veskPublic.showTips(port.desc, 1);
      // A notice has no page with an exit button, so the return to the map follows at once.
      Close();
      break;
    case EntryKind::WayBack:
      roam_.returnToTransfer();
      break;
  }
  return PortEntry::Opened;
}

Page& PortUI::initLayer(Node& parent, std::string_view key, const PortRecord& port) {
  roam_.lock();
  Page& page = Screen::open<Page>(*this, parent, key, Backdrop::Plating);
  m_PlaceLayer_ = page.root;
  page.addTitle(port.name);
  page.addLastButton(words.Exit, [this] { Close(); });
  return page;
}

void PortUI::showConditions(const EntryModel& entry, Node& parent) {
  const PortRecord& port = entry.port;
  Page& page = initLayer(parent, "conditions", port);
  const MissingConditions missing = entry.missing();
  // Two places and three items make 5 lines and leave the picture in; a sixth line drops it.
  if (missing.places.size() + missing.items.size() < kLongList) page.addEmblem(port.pic);
  page.addText(entry.isOccupied() && !port.desc1.empty() ? port.desc1 : port.desc);
  if (!entry.isOccupied()) page.addWarning(port.descWarn);
  for (const PortRecord* place : missing.places) page.addNeed(words.NeedPort, place->name);
  for (const ItemConf* item : missing.items) page.addNeed(words.NeedItem, item->name);
}

void PortUI::showPlace(const EntryModel& entry, Node& parent) {
  Page& page = initLayer(parent, "place", entry.port);
  page.addEmblem(entry.port.pic);
  page.addText(entry.port.desc);
  page.addWarning(entry.port.descWarn);
  // The entry is captured by value because the button is pressed after this call has returned. The
  // copy still refers to the same place, sortie and player data.
  page.addMainButton(words.Enter, [this, entry, &parent] { enter(entry, parent); });
  // The listener is tied to the page, so the page must still be open when enter() fires the event.
  listen<Vesk_Events::EnterPort>(page.root, [entry] { entry.pay(); });
}

void PortUI::enter(const EntryModel& entry, Node& parent) {
  // Asked again here because a pad's page opens without its conditions having been checked.
  if (!entry.canPay()) {
    m_PlaceLayer_.remove();
    return showConditions(entry, parent);
  }
  const SaveAction action(playerData);
  const PortRecord& port = entry.port;
  bus.fire<Vesk_Events::EnterPort>({roam_.sortie.map().MapId, port.id});
  events_.start(entry.firstEvent());
  if (port.type == PortType::Tower) {
    // Marked before the state is worked out again, so that the new state can take the use into
    // account.
    roam_.sortie.markUsed(port);
    roam_.isShowPort(port);
  }
  // Refused, it leaves the place's screen open to enter again, and the map locked under it.
  playerData.whenKept([this] { m_PlaceLayer_.remove(); }, [this] { roam_.lock(); });
}

void PortUI::WOW(const EntryModel& entry, Node& parent) {
  roam_.lock();
  roam_.sortie.markUsed(entry.port);
  Node& layer = xui.creMaskLy(parent);
  ambush_ = layer;
  // Runs about 0.4 seconds later, after the 0.3 seconds of growing and a 0.1 second wait, so it
  // needs its own copy of the entry.
  const auto attack = [this, entry] {
    ambush_.remove();
    events_.ambush(entry.firstEvent());
  };
  xui.addSprite(layer, "wow.png", sys.center)
      .runAction(act::sequence({act::scaleTo(0.3, 1.5f), act::after(0.1, attack)}));
}

void PortUI::Close() {
  m_PlaceLayer_.remove();
  bus.fire<Vesk_Events::UpdateMapInfo>();
  roam_.unlockSoon();
}

}  // namespace vesk
