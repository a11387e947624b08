#include "gallery.h"

namespace vesk::gallery {
namespace {

void openLogin(Stage& stage) {
  stage.navigator().openLogin();
  stage.advance(0.3);
}

const Shots kLogin{
    {"login.nickname", openLogin},
    {"login.waiting",
     [](Stage& stage) {
       stage.server().isLogicUp = false;
       openLogin(stage);
     }},
    {"login.version",
     [](Stage& stage) {
       stage.server().tamper = [](const Message& request, server::Session::Answer& answer) {
         if (request.protocol == emLogic_LoginLS) {
           answer->front().record = {{"code", emLoginLS_Version}};
         }
       };
       openLogin(stage);
     }},
};

}  // namespace
}  // namespace vesk::gallery
