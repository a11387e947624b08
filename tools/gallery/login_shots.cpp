/*
 * Stages the login screen in its plain, waiting and failing states by altering the stage's server.
 * The server is altered before the screen opens, so the first request already meets the new
 * behaviour.
 */
#include "gallery.h"

namespace vesk::gallery {
namespace {

void openLogin(Stage& stage) {
  stage.navigator().openLogin();
  stage.advance(0.3);
}

// Each reply on that protocol carries only this code.
void openAnswered(Stage& stage, emLogic protocol, int code) {
  stage.server().tamper = [=](const Message& request, server::Session::Answer& answer) {
    // Replaces the whole record of the first message in the answer; answers to other protocols
    // pass unchanged.
    if (request.protocol == protocol) answer->front().record = {{"code", code}};
  };
  openLogin(stage);
}

const Shots kLogin{
    {"login.nickname", openLogin},
    {"login.waiting",
     [](Stage& stage) {
       stage.server().isLogicUp = false;
       openLogin(stage);
     }},
    {"login.unreachable",
     [](Stage& stage) {
       stage.server().isAccountUp = false;
       openLogin(stage);
       stage.advance(3);
     }},
    {"login.refused",
     [](Stage& stage) { openAnswered(stage, emLogic_AccountServer, emLogin_Reg_Max); }},
    {"login.version",
     [](Stage& stage) { openAnswered(stage, emLogic_LoginLS, emLoginLS_Version); }},
};

}  // namespace
}  // namespace vesk::gallery
