#pragma once

#include "vesk/event/event_controller.h"
#include "vesk/port/entry_model.h"
#include "vesk/roam/roam_controller.h"

namespace vesk {

// Enters the places of the map: their screens, and from there their event chains.
class PortUI : Context {
 public:
  PortUI(const Context& context, Roam& roam, AnalyticsSDK& analytics)
      : Context(context), roam_(roam), events_(context, roam, analytics) {}

  // `parent` is the map's base node.
  PortEntry EnterPort(const PortRecord& port, Node& parent);

 private:
  Page& initLayer(Node& parent, std::string_view key, const PortRecord& port);
  void showConditions(const EntryModel& entry, Node& parent);
  void showPlace(const EntryModel& entry, Node& parent);
  void enter(const EntryModel& entry, Node& parent);
  void WOW(const EntryModel& entry, Node& parent);
  // Back to the map.
  void Close();

  Roam& roam_;
  EventUI events_;
  Handle<> m_PlaceLayer_;
  Handle<> ambush_;  // its cry, before the fight
};

}  // namespace vesk
