#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "vesk/vesk_public/context.h"

namespace vesk {

struct Client;
class PlatformBrigeFun;
class ServerConnect;

// The login scene: it starts a guest login, asks a new player for a nickname, and enters the game.
class Login : Context {
 public:
  Login(const Context& context, Client& client, ServerConnect& serverConnect,
        PlatformBrigeFun& bridge, const std::vector<std::string>& nickNameLib,
        std::filesystem::path saveFolder, bool isArenaKept);

  void create_Login_Scene_M();

 private:
  void init();
  void RegisterEventListen();
  void onGuest_CB();
  void retryLater();
  void connectFailed(int port);
  void connected();
  void accountAnswered(const Record& reply);
  void logicAnswered(const Record& reply);
  void nickNameLyr();
  void EnterGame();

  Client& client_;
  ServerConnect& serverConnect_;
  PlatformBrigeFun& bridge_;
  const std::vector<std::string>& nickNameLib_;
  std::filesystem::path saveFolder_;
  bool isArenaKept_;  // else the server forgets the nickname when it stops
  Handle<> base_node_;
  bool isServerStopped_ = false;  // it has announced maintenance
  int failedConnects_ = 0;        // in a row, to either server
  Handle<> waitingNote_;          // names the server that can't be reached
};

}  // namespace vesk
