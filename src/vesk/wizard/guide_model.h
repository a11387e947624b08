#pragma once

namespace vesk {

class PlayerData;

// The steps of the guide, in their order. The numbers are saved.
enum class WizardStep {
  Build = 1,
  Barracks,
  FirstSortie,
  BuildAgain,
  Mining,
  Technology,
  BarracksAgain,
  Finished,
};

// At each entry into the game: carries a save of the older guide over, once, and starts a new guide
// at the first step, which is stored only by that carrying over.
void loadWizardStep(PlayerData& playerData);
WizardStep wizardStep(const PlayerData& playerData);
void saveWizardStep(PlayerData& playerData, WizardStep step);

}  // namespace vesk
