#pragma once

#include <filesystem>

#include "base/clock.h"
#include "base/log.h"
#include "base/random.h"
#include "base/search_paths.h"
#include "engine/engine.h"
#include "sys/sys.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/castle/honor_model.h"
#include "vesk/edit/tables.h"
#include "vesk/playerdata/player_data.h"
#include "vesk/sdk/channel.h"
#include "vesk/vesk/game_navigator.h"
#include "vesk/vesk_public/vesk_public.h"
#include "vesk/wizard/guide_controller.h"
#include "vesk/wizard/wizard_controller.h"
#include "vesk/xui/shared_layers.h"
#include "vesk/xui/sounds.h"

namespace vesk {

class City;
class Roam;
class Connection;
class NativeBridge;
class Online;
class ProtectedStorage;

// What a game is given by the program that runs it: main.cpp, or a test.
struct Host {
  Backend backend;
  const WallClock& clock;
  const Log& log;
  Config config;
  Platform platform = Platform::Linux;
  Language language = Language::English;
  std::filesystem::path assetsFolder;
  std::filesystem::path dataFolder;
  std::uint64_t seed = 0;
  ChannelSdk* channelSdk = nullptr;  // a desktop never starts one

  // Left empty, these are the desktop's own.
  std::function<std::unique_ptr<Connection>()> makeConnection;
  std::shared_ptr<ProtectedStorage> secrets;
  std::shared_ptr<NativeBridge> bridge;
};

// The screen in design units for a display of the given pixels: always 640 wide. One too flat for
// the screens' layouts gets the 3:4 screen, letterboxed.
Size designSizeFor(Size pixels);

// Owns every module, in the order in which they depend on each other.
class Game {
 public:
  explicit Game(Host givenHost);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  // The entry: from here on everything runs from the engine's callbacks.
  void start();
  void tick(double seconds);

  // The start-up, after the launcher and again as the restart: the loading screen, and on the next
  // frame the steps below, which end at the login. Throws DataError for a malformed data file.
  void Vesk_Main();
  void init();                 // the tables, read once
  void loadResources();        // the sheets and the sounds
  void CreateUI(Node& scene);  // the shared layers and the back key
  void startLogin();           // at once, or after the channel's own
  // What follows from the saved rows: the warehouse capacity and the volumes. After a load, and
  // again when an undone action has put memory back to the file.
  void applySaved();
  // The pictures that only a planet, or only the base, shows make room for the others'. What is
  // shown of them all the same comes back when drawn.
  void enterBase();
  void leaveBase();

  const Host host;
  Sys sys;
  const Log log;
  Random random;
  SearchPaths paths;
  Vesk_EventMgr bus;
  Engine engine;
  Tables tables;  // empty until `init`
  PlayerData playerData{tables, host.clock, log};
  std::unique_ptr<Channel> channel;  // of the store; null where there is none
  AnalyticsSDK analyticsSDK;         // reports nothing without a channel

  SharedLayers ui{sys.size};
  Sounds sounds{engine.audio()};
  Xui xui{engine, sys, log, sounds};
  GameNavigator navigator{*this};
  const Context context{engine,         sys,      log, bus,    tables, tables.words, playerData,
                        host.clock,     random,   ui,  sounds, xui,    veskPublic,   wizard_mgr,
                        new_wizard_mgr, navigator};
  VeskPublic veskPublic{context};
  WizardMgr wizard_mgr{context};
  NewWizardMgr new_wizard_mgr{context};
  std::unique_ptr<Online> online;  // from `init` on

  HonorModel honors{playerData};
  std::unique_ptr<City> city;  // from `init` on
  std::unique_ptr<Roam> roam;  // from `init` on
};

}  // namespace vesk
