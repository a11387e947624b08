#include "vesk/wizard/guide_model.h"

#include <algorithm>

#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

constexpr int kOldGuideEnd = 11;

}  // namespace

void loadWizardStep(PlayerData& playerData) {
  std::optional<int>& oldStep = playerData.player.wizard.city;
  // A save of the older guide has its step and no row of this one. Carrying it over stores both,
  // so that the step is lowered once and not at every entry; one that earlier builds lowered below
  // the guide's first step goes back to it.
  const bool isOlder = oldStep && !playerData.setting.contains(kSettingGuide);
  if (oldStep && (isOlder || *oldStep < 1)) {
    SaveAction action(playerData);
    *oldStep = std::max(isOlder ? *oldStep - 1 : *oldStep, 1);
    if (isOlder) {
      saveWizardStep(playerData,
                     *oldStep >= kOldGuideEnd ? WizardStep::Finished : WizardStep::Build);
    }
    playerData.sqliteUpdatePlayer();
    action.commit();
  }
  playerData.setting.try_emplace(kSettingGuide, FlagRow{.num = 1, .isHave = true});
}

WizardStep wizardStep(const PlayerData& playerData) {
  const FlagRow* row = findRow(playerData.setting, kSettingGuide);
  if (!row) return WizardStep::Build;
  if (!row->isHave) return WizardStep::Finished;
  return static_cast<WizardStep>(
      std::clamp<std::int64_t>(row->num, 1, static_cast<int>(WizardStep::Finished)));
}

void saveWizardStep(PlayerData& playerData, WizardStep step) {
  playerData.sqliteUpdateSetting(kSettingGuide, step != WizardStep::Finished,
                                 static_cast<int>(step));
}

}  // namespace vesk
