#pragma once

#include "support/driver.h"
#include "support/save_sql.h"

namespace vesk::test {

// A game just after its entry, without the launcher and the login: a new save with the tutorial
// finished, and no screen open yet.
class Stage : public Driver {
 public:
  explicit Stage(DriverOptions options = {});

  // Closes the game and enters it again on the same save.
  void reenter();
  // Logs in at the servers, as the arena needs; the save and the screen stay as they are.
  void connect();

  const Context& context() { return game().context; }
  const Tables& tables() { return game().tables; }
  const Words& words() { return game().tables.words; }
  PlayerData& playerData() { return game().playerData; }
  Navigator& navigator() { return game().navigator; }

  // Makes the inventory hold just so many of these items.
  void setItems(const ItemCounts& items);
  // Puts the guide at a step, with the lock that goes with it.
  void setStep(WizardStep step);

  // The texts of the toasts on screen, in drawing order: oldest first, those above all layers last.
  std::vector<std::string> toasts();
  // The lines of the topmost message log, oldest first.
  std::vector<std::string> logLines() { return texts(&byKey("cityInfo")); }
  MyBtnClass& button(std::string_view key) { return dynamic_cast<MyBtnClass&>(byKey(key)); }
  void swipeLeft() { drag({420, 150}, {220, 150}); }
  void swipeRight() { drag({220, 150}, {420, 150}); }

  const SaveSql save{folder / "playerData.db"};

 private:
  void enter();
};

}  // namespace vesk::test
