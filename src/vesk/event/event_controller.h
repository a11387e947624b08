#pragma once

#include "vesk/event/chain_model.h"
#include "vesk/event/outcome_model.h"
#include "vesk/event/page_view.h"

namespace vesk {

class AnalyticsSDK;
class Roam;
class ShopModel;

// Runs the event chain of a place, one screen after the other. The map stays locked until the
// chain ends or is given up.
class EventUI : Context {
 public:
  EventUI(const Context& context, Roam& roam, AnalyticsSDK& analytics);

  // Starts the chain of the place that `chain` has entered.
  void start(const Id& eventId);
  // Fights the monster of that record without a prompt, and goes on with the record after it.
  void ambush(const Id& eventId);
  // What an undone step opened closes, and the chain is cut off as by a restart.
  void cutOff();

  ChainModel chain;

 private:
  // event_controller.cpp
  void EnterEvent(const Id& eventId);
  void RegEvent(const EventRecord& event);
  void End();
  void endBroken(std::string_view missing);
  void fight(const EventRecord& battle);
  std::string levelId() const;

  Page& init(std::string_view key, Backdrop backdrop = Backdrop::Box);
  // With a title, a text, and the place's picture.
  Page& init(std::string_view key, const std::string& title, std::string text);
  Callback goOn(const EventRecord& event);
  void noteRewards(const std::vector<Loot>& loot);
  // Settles the chain and goes back to the map.
  void giveUp();
  void backToMap();
  // Takes the event screen and the map down, once the sortie has ended.
  void CloseMap(bool nocity);
  void openOtherMap();
  void ToOtherMap();

  // fight_view.cpp
  void EnterBattle(const EventRecord& event);
  void WinGetItem(const EventRecord& event);
  void battleFail();
  void TimeDoorUI();

  // find_view.cpp
  void Result(const EventRecord& event);
  void Item(const EventRecord& event);
  void showStory(const EventRecord& event);

  // shop_view.cpp
  void shop(const EventRecord& event);
  void listOffers(RowList& list, const std::shared_ptr<ShopModel>& visit);

  // transfer_view.cpp
  void delivery(const EventRecord& event);
  void deliverypoint(const EventRecord& event);
  void deliveryToPort(const EventRecord& event);
  void detourToMarket();

  Roam& roam_;
  SortieModel& sortie_;
  AnalyticsSDK& analytics_;
  OutcomeModel outcome_;
  Handle<> screen_;
};

}  // namespace vesk
