/*
 * Runs a chain as a loop through callbacks: `EnterEvent` asks `chain` for the next record that
 * needs a screen, `RegEvent` opens it, and its button or the end of a battle calls `EnterEvent`
 * with the following id. The loop is left through `End`, `giveUp` or `cutOff`. `ChainModel` holds
 * the rules and the progress, while this class opens and closes the pages, with `screen_` as the
 * one to remove before the next step. Changes to the save run under a `SaveAction`, and `whenKept`
 * holds what follows once they are kept or refused.
 */
#include "vesk/event/event_controller.h"

#include "base/log.h"
#include "vesk/battle/encounter_model.h"
#include "vesk/roam/roam_controller.h"
#include "vesk/sdk/analytics.h"

namespace vesk {

EventUI::EventUI(const Context& context, Roam& roam, AnalyticsSDK& analytics)
    : Context(context),
      chain(playerData, roam.sortie, roam.honors),
      roam_(roam),
      sortie_(roam.sortie),
      analytics_(analytics),
      outcome_(playerData, bus, roam.sortie, roam.honors) {}

std::string EventUI::levelId() const {
  return AnalyticsSDK::levelId(sortie_.map().MapId, chain.port().id);
}

void EventUI::start(const Id& eventId) {
  analytics_.startLevel(levelId(), sortie_.map().MapId);
  EnterEvent(eventId);
}

// No prompt draws a variant here, so the fight takes the index that the sortie already holds for
// the place.
void EventUI::ambush(const Id& eventId) {
  const EventRecord* battle = sortie_.map().event.find(eventId);
  battle ? fight(*battle) : endBroken("event " + eventId);
}

void EventUI::EnterEvent(const Id& eventId) {
  const SaveAction action(playerData);
  // A step that the file refused did not happen, nor did what it opened or gave.
  playerData.whenKept({}, [this] { cutOff(); });
  const EventRecord* event = chain.advance(eventId);
  event ? RegEvent(*event) : endBroken("event " + eventId);
}

void EventUI::RegEvent(const EventRecord& event) {
  switch (event.type) {
    case EventType::end:
      return End();
    case EventType::complete:
      return;  // the chain has run past it
    case EventType::battle:
      return EnterBattle(event);
    case EventType::wingetitem:
      return WinGetItem(event);
    case EventType::item:
      return Item(event);
    case EventType::Result:
      return Result(event);
    case EventType::shop:
    case EventType::ForeverShopplace:
      return shop(event);
    case EventType::delivery:
      return delivery(event);
    case EventType::deliverypoint:
      return deliverypoint(event);
    case EventType::deliverytoport:
      return deliveryToPort(event);
    case EventType::story:
      return showStory(event);
  }
}

// `advance` has occupied the place and settled the chain before it returned the `end` record.
void EventUI::End() {
  analytics_.finishLevel(levelId());
  bus.fire<Vesk_Events::EventEnd>(
      {chain.isBattleWon ? "battleSucc" : "first", {sortie_.map().MapId, chain.port().id}});
  // Unlocked before the gate is tried, since the squad may have to stay on this map.
  roam_.unlockSoon();
  if (chain.leadsOnward()) ToOtherMap();
}

void EventUI::endBroken(std::string_view missing) {
  log.error("the chain of {} breaks at {}", levelId(), missing);
  giveUp();
}

void EventUI::fight(const EventRecord& battle) {
  // The record is captured by reference: it belongs to the map's table, not to this call, and must
  // still be there when the battle ends.
  const auto onEnd = [this, &battle](const BattleResult& result) {
    // Leaves before anything is noted, as no battle took place.
    if (result.kind == BattleResult::Kind::NoSuchMonster) {
      return endBroken("monster " + battle.monsterid);
    }
    chain.nowBattleMonsters.push_back(result.monsterid);
    const bool isLost = result.kind == BattleResult::Kind::battleFail;
    // Comes before either outcome goes on, so a defeat is already settled when its page opens, and
    // a victory's losses are there for the victory page.
    chain.noteBattle(result.losses, isLost);
    if (isLost) return battleFail();
    chain.isBattleWon = true;
    EnterEvent(battle.nextid);
  };
  navigator.EnterBattle(*roam_.m_BaseNode(),
                        {sortie_.map(), battle.monsterid, sortie_.monsteridx(chain.port()), onEnd,
                         [this] { cutOff(); }});
}

Page& EventUI::init(std::string_view key, Backdrop backdrop) {
  // Each page locks the map again; `End` and `backToMap` release it.
  roam_.lock();
  Page& page = Screen::open<Page>(*this, ui.bg, key, backdrop);
  screen_ = page.root;
  return page;
}

Page& EventUI::init(std::string_view key, const std::string& title, std::string text) {
  Page& page = init(key);
  page.addTitle(title.empty() ? chain.port().name : title);
  page.addEmblem(chain.port().pic);
  page.addText(std::move(text));
  return page;
}

Callback EventUI::goOn(const EventRecord& event) {
  // The old page must go first: the next step may put its own page into `screen_`, and a later
  // `remove` would take that one down.
  return [this, &event] {
    screen_.remove();
    EnterEvent(event.nextid);
  };
}

void EventUI::noteRewards(const std::vector<Loot>& loot) {
  // The bonus went into the bag too, so 3 with a bonus of 1 is noted as 4.
  for (const auto& [item, amount, bonus] : loot) chain.noteReward(item->id, amount + bonus);
}

void EventUI::giveUp() {
  const SaveAction action(playerData);
  chain.settle();
  // The page closes only when the settled chain is kept; if that is refused, the chain is rewound
  // instead.
  playerData.whenKept([this] { backToMap(); }, [this] { cutOff(); });
}

void EventUI::backToMap() {
  screen_.remove();
  bus.fire<Vesk_Events::UpdateMapInfo>();
  roam_.unlockSoon();
}

// The page that the step opened goes, and the place is entered afresh, as after a restart.
void EventUI::cutOff() {
  // The rewind precedes `UpdateMapInfo`, so that its listeners read the state after it.
  chain.cutOff();
  backToMap();
}

void EventUI::CloseMap(bool nocity) {
  screen_.remove();
  roam_.closeMap(nocity);
}

void EventUI::openOtherMap() {
  CloseMap(true);
  // `mapid` already names the new map, as `travelTo` set it before the sortie ended.
  roam_.Create_Map(playerData.player.mapid);
}

void EventUI::ToOtherMap() {
  const SaveAction action(playerData);
  const Onward onward = chain.ToOtherMap();
  // `onward` is captured by value, as the callback may outlive this call. The model has already
  // moved the squad; the screens follow once that is kept.
  playerData.whenKept([this, onward] {
    switch (onward) {
      case Onward::NoFurtherMap:
        return veskPublic.showTips(words.EndDesc, 2);
      case Onward::Stay:
        return;
      case Onward::NextMap:
        return openOtherMap();
      case Onward::Hub:
        return CloseMap(false);
    }
  });
}

}  // namespace vesk
