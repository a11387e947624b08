#include "base/text.h"
#include "launcherScene/launcher_scene.h"
#include "vesk/city/city_controller.h"
#include "vesk/city/debug_view.h"
#include "vesk/city/mining_model.h"
#include "vesk/city/share_menu_view.h"
#include "vesk/port/port_controller.h"
#include "vesk/roam/roam_controller.h"
#include "vesk/vesk/game.h"
#include "vesk/vesk/online.h"

namespace vesk {
namespace {

constexpr const char* kSheets[] = {"city",     "city1",    "map", "monster", "monster1",
                                   "monster2", "monster3", "bg",  "xingtu"};
// Every frame is known from the start, but a page of a sheet is read when it is first drawn, unless
// it was read before: what the hub shows is read in the background while the tables load and the
// login runs. The base and the planets take turns with their own pictures, so that the game never
// holds both.
constexpr const char* kHubSheets[] = {"city", "city1"};
constexpr const char* kBaseSheets[] = {"city1"};
constexpr const char* kPlanetSheets[] = {"map", "monster", "monster1", "monster2"};

std::vector<std::string> sheetFiles(std::span<const char* const> names) {
  std::vector<std::string> files;
  for (const char* name : names) files.push_back(fmt::format("vesk/pic/{}.plist", name));
  return files;
}
constexpr const char* kEffects[] = {"button",  "walk",    "lvuptips", "switch",   "titles1",
                                    "titles2", "titles3", "mdead",    "idead",    "jiqiang",
                                    "boxing",  "jiguang", "lvguang",  "zhongpao", "shandian"};
constexpr const char* kMusic[] = {"battle_bg", "battle_boss_bg", "city_bg",      "TheSnow",
                                  "Volcano",   "Gale",           "Thunderstorm", "Desert"};

constexpr double kSaveFailedSeconds = 3;

// What the player can do about it; null when it is none of the three.
const std::string* storageCause(const Words& words, sql::Cause cause) {
  switch (cause) {
    case sql::Cause::ReadOnly:
      return &words.SaveReadOnly;
    case sql::Cause::Full:
      return &words.SaveFull;
    case sql::Cause::Locked:
      return &words.SaveLocked;
    case sql::Cause::Other:
      break;
  }
  return nullptr;
}

std::string saveFailedText(const Words& words, sql::Cause cause) {
  const std::string* because = storageCause(words, cause);
  return because ? fillIn(words.SaveFailedBecause, *because) : words.SaveFailed;
}

const std::string& unreadableCause(const Words& words, Unreadable why) {
  switch (why) {
    case Unreadable::NotOurs:
      return words.SaveNotOurs;
    case Unreadable::NoRecord:
      return words.SaveNoRecord;
    case Unreadable::BadRecord:
      return words.SaveBadRecord;
    case Unreadable::IsFolder:
      return words.SaveIsFolder;
    case Unreadable::NotAFile:
      return words.SaveNotAFile;
    case Unreadable::NoPermission:
      return words.SaveNoPermission;
    case Unreadable::CannotOpen:
      return words.SaveCannotOpen;
    case Unreadable::ReadOnlyFolder:
      return words.SaveReadOnly;
    case Unreadable::Damaged:
      break;
  }
  return words.SaveDamaged;
}

// Playing on would show a game that is not the player's.
void showLoadFailure(Game& game, const SaveFailure& failure) {
  const Words& words = game.tables.words;
  const Sys& sys = game.sys;
  const std::string* because = storageCause(words, failure.cause);
  std::string reason = because ? *because : unreadableCause(words, failure.why);
  // What SQLite, the system or the JSON reader said, for whoever looks into it, stands on a line
  // of its own.
  if (!failure.detail.empty()) reason += "\n" + failure.detail;
  Node& dialog = game.veskPublic.addDialog(game.ui.Animation, words.LoadFailed);
  game.xui
      .addLabel(dialog, fillIn(words.LoadFailedDesc, failure.file.string(), reason),
                colors::titlemini, 20, {sys.cx, sys.height - 240}, ap::centerTop)
      .centered()
      .setDms(480)
      .fit(480, sys.height - 500);
  game.veskPublic.normalBtn(dialog, {sys.cx, 200}, words.Exit, [&game] { game.engine.end(); });
}

}  // namespace

void Game::Vesk_Main() {
  engine.frames().add(sheetFiles(kSheets));
  engine.frames().prefetch(sheetFiles(kHubSheets),
                           {kLoadingPicture, backgroundFrame(Background::Base)});
  init();
  // The loading tip and the looks of the screens differ from one launch to the next.
  engine.decorRandom().seed(static_cast<std::uint64_t>(host.clock.now()));
  Node& scene = engine.replaceScene();
  Node& loading = veskPublic.addLoadingPicture(scene);
  scene.runAction(act::after(0, [this, &scene, &loading] {
    loadResources();
    CreateUI(scene);
    startLogin();
    loading.removeFromParent();
  }));
}

void Game::init() {
  if (!tables.maps.empty()) return;
  tables = loadTables(paths, sys.isChinese ? Edition::Chinese : Edition::English);
  playerData.onFailure = [this, shownUntil = 0.0](const SaveFailure& failure) mutable {
    if (failure.kind == SaveFailure::Kind::Load) return showLoadFailure(*this, failure);
    // On a full disk every step fails, and a toast for each would queue up for minutes.
    if (engine.scheduler().now() < shownUntil) return;
    shownUntil = engine.scheduler().now() + kSaveFailedSeconds;
    veskPublic.showWarning(saveFailedText(tables.words, failure.cause), kSaveFailedSeconds);
  };
  playerData.onUndone = [this] {
    applySaved();
    bus.fire<Vesk_Events::UpdateInfos>({});
    bus.fire<Vesk_Events::Undone>();
  };
  playerData.onUse = [this](const ItemReport& item) {
    analyticsSDK.onUse(item.Item_Id, item.Item_Type, item.Item_Count, item.Use_Reason);
  };
  playerData.onReward = [this](const ItemReport& item) {
    analyticsSDK.onReward(item.Item_Id, item.Item_Type, item.Item_Count, item.Use_Reason);
  };
  if (channel) channel->setPrices(tables);
  online = std::make_unique<Online>(*this);
  roam = std::make_unique<Roam>(context, honors);
  const auto portUI = std::make_shared<PortUI>(context, *roam, analyticsSDK);
  roam->EnterPort = std::bind_front(&PortUI::EnterPort, portUI);
  city = std::make_unique<City>(context, honors, host.config.share, host.dataFolder);
  if (isDesktop(host.platform)) city->shareMenu = std::make_unique<DesktopShareMenu>(context);
  playerData.onLoaded = [this] { applySaved(); };
  honors.onReached = [this](const HonorConf& honor) { veskPublic.showHonorBox(honor.name); };
}

void Game::applySaved() {
  if (!city) return;
  MiningModel(playerData, sys).initSYS();
  city->setMusic();
  city->setSound();
}

void Game::loadResources() {
  engine.frames().add(sheetFiles(kSheets));  // already, unless the start-up was skipped
  std::vector<std::string> effects;
  for (const char* effect : kEffects) effects.push_back(Sounds::file(effect));
  for (const SkillConf& skill : tables.skill) {
    if (!skill.effect.empty()) effects.push_back(Sounds::file(skill.effect));
  }
  engine.audio().preloadEffects(effects);
  for (const char* piece : kMusic) engine.audio().preloadMusic(Sounds::file(piece));
}

void Game::enterBase() {
  engine.frames().release(kLauncherSheet);  // its loading picture is read again on a restart
  for (const std::string& sheet : sheetFiles(kPlanetSheets)) engine.frames().release(sheet);
}

void Game::leaveBase() {
  for (const std::string& sheet : sheetFiles(kBaseSheets)) engine.frames().release(sheet);
}

void Game::CreateUI(Node& scene) {
  ui.create(scene);
  veskPublic.reset();
  veskPublic.KeypadMainLayer(scene);
  debugSpeedAndPrintBtn(context);
}

void Game::startLogin() {
  if (!channel) return navigator.openLogin();
  veskPublic.channelExit = [this] { channel->exit(); };
  channel->start({
      .openLogin = [this] { navigator.openLogin(); },
      .showLoginFailed = [this] { veskPublic.showTips(tables.words.loginFail); },
      .restart = [this] { Vesk_Main(); },
      .endGame = [this] { engine.end(); },
  });
}

}  // namespace vesk
