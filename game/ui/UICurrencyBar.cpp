/*
 * Copies the coin balance from Progress into the text on every update, and listens to the settings
 * button only while enabled.
 */
#include "game/ui/UICurrencyBar.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Progress.h"
#include "game/ui/UISettings.h"

namespace game {

// Settings must be set by the time of the first press.
void UICurrencyBar::OnButtonSettingsClick() { Settings->GetGameObject().SetActive(true); }

void UICurrencyBar::OnEnable() {
  settingsListener = ButtonSettings->OnClick().Add([this] { OnButtonSettingsClick(); });
}

void UICurrencyBar::OnDisable() {
  // The button may be gone before the bar is disabled, hence the check.
  if (ButtonSettings) ButtonSettings->OnClick().Remove(settingsListener);
}

void UICurrencyBar::Update() { Text->SetText(std::to_string(Progress::game().Coins)); }

}  // namespace game
