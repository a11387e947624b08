/*
 * Builds the online modules in one constructor, each fed by those before it: names and the game's
 * own server, then settings, secrets and the native bridge, then the client, the server
 * connection, the platform bridge and the login. Members are made in the order the header declares
 * them and destroyed in reverse, so moving one there can hand a module something not yet built.
 */
#include "vesk/vesk/online.h"

#include "server/robot.h"
#include "vesk/login/nick_name_lib_model.h"
#include "vesk/vesk/game.h"

namespace vesk {
namespace {

// The callbacks outlive this call and refer to the VeskPublic itself, which must therefore live as
// long as they do.
Tips tipsOf(VeskPublic& veskPublic) {
  return {[&](const std::string& text) { veskPublic.loadingShow(text); },
          [&] { veskPublic.loadingHide(); },
          [&](const std::string& text) { veskPublic.showTips(text); }};
}

std::unique_ptr<Connection> makeConnection(const Host& host) {
  return host.makeConnection ? host.makeConnection() : makeTcpConnection();
}

// saveLogin keeps a reference to the client's defaults, so the hooks may not outlive the client.
// The bridge that takes them is declared after it and goes first.
PlatformBrigeFun::AccountSdkHooks accountSdkHooks(Client& client) {
  const auto saveLogin = [&defaults = client.defaults](const std::string& token,
                                                       const std::string& usercode) {
    defaults.set_PlayerDefault_LastLogin_HNSDK_Token(token);
    defaults.set_PlayerDefault_LastLogin_HNSDK_UserCode(usercode);
    defaults.set_PlayerDefault_LastLogin_IsHNSDK(true);
  };
  return {saveLogin, client.tips.toast, client.tips.hideOverlay};
}

}  // namespace

Online::Online(Game& game)
    : nickNameLib_(loadNickNameLib(game.paths, game.tables.edition)),
      ownServer_(game.host.config.server.host.empty()
                     ? server::startOwnServer(game.host.dataFolder,
                                              server::makeRobots(game.tables, nickNameLib_),
                                              game.log)
                     : nullptr),
      settings_(game.host.dataFolder, game.log),
      secrets_(game.host.secrets ? game.host.secrets : makeSecretServiceStorage()),
      native_(game.host.bridge ? game.host.bridge
                               : std::make_shared<DesktopBridge>(game.host.dataFolder, game.log)),
      client({makeConnection(game.host), makeConnection(game.host), settings_, *secrets_, game.bus,
              game.tables.words, tipsOf(game.veskPublic), game.log}),
      serverConnect(
          client, game.bus, ownServer_ ? ownServer_->address() : game.host.config.server,
          game.sys.targetPlatform,
          [&game](double seconds, Callback call) {
            // The delay runs as an action on the engine's root node rather than on a screen's.
            game.engine.root().runAction(act::after(seconds, std::move(call)));
          },
          game.log),
      bridge(game.sys, *native_, game.bus, game.log, accountSdkHooks(client)),
      login(game.context, client, serverConnect, bridge, nickNameLib_, game.host.dataFolder,
            !ownServer_ || ownServer_->isKept()) {}

}  // namespace vesk
