#pragma once

#include <memory>

#include "code/client/client.h"
#include "server/server.h"
#include "sys/platform_brige_fun.h"
#include "vesk/login/login_controller.h"
#include "vesk/login/server_connect_model.h"

namespace vesk {

class Game;

// The modules from the device's id to the logic server. They are made once the tables are read.
class Online {
 public:
  // Starts the game's own server unless a shared one is set. Throws DataError.
  explicit Online(Game& game);

 private:
  std::vector<std::string> nickNameLib_;
  std::unique_ptr<server::Server> ownServer_;
  FileSettingsStore settings_;
  std::shared_ptr<ProtectedStorage> secrets_;
  std::shared_ptr<NativeBridge> native_;

 public:
  Client client;
  ServerConnect serverConnect;
  PlatformBrigeFun bridge;
  Login login;
};

}  // namespace vesk
