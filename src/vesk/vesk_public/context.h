#pragma once

#include "engine/node.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"

namespace vesk {

class Log;
class Navigator;
class NewWizardMgr;
class PlayerData;
class Random;
class SharedLayers;
class Sounds;
class VeskPublic;
class WallClock;
class WizardMgr;
class Xui;
struct Sys;
struct Tables;
struct Words;

// What every screen is handed. A class that derives from it has all of these as its own members.
struct Context {
  Engine& engine;
  Sys& sys;
  const Log& log;
  Vesk_EventMgr& bus;
  const Tables& tables;
  const Words& words;
  PlayerData& playerData;
  const WallClock& clock;
  Random& random;  // for rules; looks draw from engine.decorRandom()
  SharedLayers& ui;
  Sounds& sounds;
  Xui& xui;
  VeskPublic& veskPublic;
  WizardMgr& wizard_mgr;
  NewWizardMgr& new_wizard_mgr;
  Navigator& navigator;

  // Handles an event until `owner` leaves the stage. A node has one handler for each event.
  template <Vesk_Events E, class Handler>
  void listen(Node& owner, Handler handler) const {
    bus.registerHandler<E>(keyOf(owner), std::move(handler));
    owner.onExit([&bus = bus, &owner] { bus.unregister(E, keyOf(owner)); });
  }

  // Adds a line to the message log, which also tells the open screens that item counts changed.
  void updateInfos(std::string line) const {
    bus.fire<Vesk_Events::UpdateInfos>({std::move(line)});
  }

 private:
  static std::string keyOf(const Node& node) {
    return "node " + std::to_string(reinterpret_cast<std::uintptr_t>(&node));
  }
};

}  // namespace vesk
