/*
 * Takes a game through its entry steps directly, both for a new stage and for a reopened one. The
 * constructor then sets the tutorial to finished, while reenter leaves the step as the save has
 * it.
 */
#include "support/stage.h"

#include "vesk/vesk/online.h"

namespace vesk::test {

Stage::Stage(DriverOptions options) : Driver(std::move(options)) {
  enter();
  setStep(WizardStep::Finished);
}

void Stage::reenter() {
  reopen();
  enter();
}

void Stage::enter() {
  game().init();
  engine().frames().load({"vesk/pic/launcher.plist"});
  game().loadResources();
  game().CreateUI(engine().replaceScene());
  // Without a loaded save the guides are not started.
  if (!playerData().init(folder / game().sys.dbName)) return;
  game().wizard_mgr.init();
  game().new_wizard_mgr.init();
}

void Stage::connect() {
  ServerConnect& machine = game().online->serverConnect;
  machine.sdk_SetUUID(options().deviceId);
  machine.sdk_SetLoginState(LOGIN_STATE::guest_login);
  client().sdk.onConnect_Account(machine.address().host, machine.address().accountPort);
  finishLogin();
  game().veskPublic.loadingHide();
}

void Stage::setItems(const ItemCounts& items) {
  SaveAction action(playerData());
  // addItem takes a change: 7 held and 5 wanted gives -2.
  for (const auto& [id, count] : items)
    playerData().addItem(id, count - playerData().getItemNum(id));
}

void Stage::setStep(WizardStep step) {
  saveWizardStep(playerData(), step);
  game().new_wizard_mgr.init();
}

std::vector<std::string> Stage::toasts() {
  std::vector<std::string> shown;
  for (Node* node : findAll([](Node& node) { return node.key() == "toast"; })) {
    // Inserting at the front turns the order of findAll round. A toast needs at least one text for
    // front().
    shown.insert(shown.begin(), texts(node).front());
  }
  return shown;
}

}  // namespace vesk::test
