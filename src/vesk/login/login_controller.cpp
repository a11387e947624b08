#include "vesk/login/login_controller.h"

#include "base/log.h"
#include "base/text.h"
#include "code/client/client.h"
#include "sys/platform_brige_fun.h"
#include "vesk/login/login_view.h"
#include "vesk/login/server_connect_model.h"
#include "vesk/vesk_public/screen.h"
#include "vesk/wizard/guide_controller.h"
#include "vesk/wizard/wizard_controller.h"

namespace vesk {
namespace {

constexpr auto kBusKey = "login";
constexpr int kRetryTag = 1;
constexpr int kFailuresBeforeNaming = 3;  // a server that a blip took away is not named

}  // namespace

Login::Login(const Context& context, Client& client, ServerConnect& serverConnect,
             PlatformBrigeFun& bridge, const std::vector<std::string>& nickNameLib,
             std::filesystem::path saveFolder, bool isArenaKept)
    : Context(context),
      client_(client),
      serverConnect_(serverConnect),
      bridge_(bridge),
      nickNameLib_(nickNameLib),
      saveFolder_(std::move(saveFolder)),
      isArenaKept_(isArenaKept) {}

void Login::create_Login_Scene_M() {
  init();
  onGuest_CB();
}

void Login::init() {
  client_.info.init_PlayerInfo();
  const PlatformBrigeFun::Device device = bridge_.getUUID();
  log.print("Logging in from a device of type {}", static_cast<int>(device.type));
  serverConnect_.sdk_SetUUID(device.id);
  serverConnect_.sdk_SetHdtp(device.type);
  sounds.playMusic("city_bg");

  // A channel may report a login in mid-play. No screen may outlive the state that is then
  // reloaded.
  for (Node* layer : {&ui.bg, &ui.cg, &ui.wizard}) layer->removeAllChildren();
  base_node_ = xui.addLyr(ui.bg);
  base_node_->setKey("login");
  RegisterEventListen();
  base_node_->onExit([this] { bus.unregisterByKey(kBusKey); });
}

void Login::RegisterEventListen() {
  using enum Vesk_Events;
  // Entering waits for the state machine to have stored the record, which names the save.
  bus.registerHandler<CC_C_LOGIN_LS>(kBusKey, [this] { EnterGame(); });
  bus.registerHandler<LS_C_LOGIN_LS>(kBusKey, [this](const Record& r) { logicAnswered(r); });
  bus.registerHandler<AS_C_LOGIN>(kBusKey, [this](const Record& r) { accountAnswered(r); });
  bus.registerHandler<CC_ACCOUNT_SERVER_CONNECT_SUCCESS>(kBusKey, [this] { connected(); });
  bus.registerHandler<CC_LOGIC_SERVER_CONNECT_SUCCESS>(kBusKey, [this] { connected(); });
  bus.registerHandler<CC_ACCOUNT_SERVER_CONNECT_FAIL>(kBusKey, [this] {
    retryLater();
    connectFailed(serverConnect_.address().accountPort);
  });
  // The state machine tries the logic server again itself.
  bus.registerHandler<CC_LOGIC_SERVER_CONNECT_FAIL>(
      kBusKey, [this] { connectFailed(serverConnect_.address().logicPort); });
  // An answer closes the connection without this event, so the server has died under the login.
  bus.registerHandler<CC_ACCOUNT_SERVER_CONNECT_CLOSE>(kBusKey, [this] {
    if (!isServerStopped_) retryLater();
  });
  bus.registerHandler<AS_C_SERVER_STOP>(kBusKey, [this] { isServerStopped_ = true; });
}

void Login::onGuest_CB() {
  isServerStopped_ = false;
  client_.defaults.set_PlayerDefault_LastLogin_IsHNSDK(false);
  serverConnect_.sdk_SetLoginState(LOGIN_STATE::guest_login);
  const ServerAddress& address = serverConnect_.address();
  client_.sdk.onConnect_Account(address.host, address.accountPort);
}

void Login::retryLater() {
  // The connection took its overlay away; the player still waits.
  veskPublic.loadingShow(words.PleaseWait);
  base_node_->stopAction(kRetryTag);
  base_node_->runAction(act::after(kReconnectInterval, [this] { onGuest_CB(); }), kRetryTag);
}

void Login::connectFailed(int port) {
  // Only under the overlay: the nickname screen, say, has no room for it.
  if (++failedConnects_ < kFailuresBeforeNaming || !veskPublic.isLoadingShown()) return;
  waitingNote_.remove();
  waitingNote_ = addWaitingNote(
      *this, *base_node_,
      fillIn(words.ServerUnreachable, hostAndPort(serverConnect_.address().host, port)));
}

void Login::connected() {
  failedConnects_ = 0;
  waitingNote_.remove();
}

void Login::accountAnswered(const Record& reply) {
  std::string tip = loginTip(words, reply);
  if (tip.empty()) return;
  showLoginNotice(*this, *base_node_, std::move(tip), [this] {
    base_node_->removeAllChildren();
    onGuest_CB();
  });
}

void Login::logicAnswered(const Record& reply) {
  const auto code = reply.integer("code");
  if (code == emLoginLS_AccountName) {
    veskPublic.loadingHide();
    nickNameLyr();
  } else if (code == emLoginLS_Version) {
    veskPublic.loadingHide();
    showLoginNotice(*this, *base_node_, words.VersionRefused);
  }
}

void Login::nickNameLyr() {
  showNickNameLyr(
      *this, *base_node_, [this] { return random.pick(nickNameLib_); },
      [this](const std::string& nickname) { client_.logic.C_LS_LOGIN_LS(nickname); },
      isArenaKept_ ? "" : words.ArenaNotKept);
}

void Login::EnterGame() {
  sys.UserID = std::to_string(client_.info.get_PlayerInfo_PlayerID());
  sys.dbName = sys.UserID + ".db";
  const bool isLoaded = playerData.init(saveFolder_ / sys.dbName);  // or it has told the player
  if (isLoaded) {
    wizard_mgr.init();
    new_wizard_mgr.init();
  }
  base_node_.remove();
  veskPublic.loadingHide();
  if (!isLoaded) return;
  if (new_wizard_mgr.step() < WizardStep::Barracks && sys.isShowTypeDescription) {
    navigator.openCrawl();
  } else {
    navigator.openCity();
  }
}

}  // namespace vesk
