#include "vesk/wizard/guide_model.h"

#include <algorithm>

#include "vesk/playerdata/player_data.h"

namespace vesk {
namespace {

constexpr int kOldGuideEnd = 11;

}  // namespace

void loadWizardStep(PlayerData& playerData) {
  if (auto& oldStep = playerData.player.wizard.city) {
    if (*oldStep != 1) --*oldStep;
    if (*oldStep >= kOldGuideEnd) saveWizardStep(playerData, WizardStep::Finished);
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
