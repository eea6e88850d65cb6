/*
 * Flips the music, sound and notification flags in the shared progress and redraws the matching
 * switch from them. The progress holds the only state used here, so a click changes the flag first
 * and the Setup method then reads it back.
 */
#include "game/ui/UISettings.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/core/Progress.h"
#include "game/ui/LinkSettings.h"

namespace game {

namespace {

// A switch is two groups of objects in opposite states; an empty group is simply passed over.
void ShowSwitch(engine::List<engine::Ref<engine::GameObject>>& on, engine::List<engine::Ref<engine::GameObject>>& off,
                bool value) {
  for (auto& object : on) object->SetActive(value);
  for (auto& object : off) object->SetActive(!value);
}

}  // namespace

void UISettings::OnButtonCloseClick() { GetGameObject().SetActive(false); }

void UISettings::OnButtonMusicClick() {
  auto& game = Progress::game();
  // Must come before SetupMusic: true becomes false here, and the redraw then hides the on objects
  // and shows the off ones.
  game.IsMusic = !game.IsMusic;
  SetupMusic();
}

void UISettings::OnButtonSoundClick() {
  auto& game = Progress::game();
  game.IsSound = !game.IsSound;
  SetupSound();
}

void UISettings::OnButtonNotificationsClick() {
  auto& game = Progress::game();
  game.IsNotifications = !game.IsNotifications;
  SetupNotifications();
}

void UISettings::OnButtonRateUsClick() { engine::Application::OpenURL(LinkSettings::Get().RateUs); }

void UISettings::SetupMusic() { ShowSwitch(ObjMusicOn, ObjMusicOff, Progress::game().IsMusic); }

void UISettings::SetupSound() { ShowSwitch(ObjSoundOn, ObjSoundOff, Progress::game().IsSound); }

void UISettings::SetupNotifications() {
  ShowSwitch(ObjNotificationOn, ObjNotificationOff, Progress::game().IsNotifications);
}

void UISettings::OnEnable() {
  closeListener = ButtonClose->OnClick().Add([this] { OnButtonCloseClick(); });
  musicListener = ButtonMusic->OnClick().Add([this] { OnButtonMusicClick(); });
  soundListener = ButtonSound->OnClick().Add([this] { OnButtonSoundClick(); });
  notificationsListener = ButtonNotifications->OnClick().Add([this] { OnButtonNotificationsClick(); });
  rateUsListener = ButtonRateUs->OnClick().Add([this] { OnButtonRateUsClick(); });
}

void UISettings::OnDisable() {
  // Without the removal, each reopening would add another listener, and two of them would flip a
  // flag twice on one click, leaving it unchanged.
  if (ButtonClose) ButtonClose->OnClick().Remove(closeListener);
  if (ButtonMusic) ButtonMusic->OnClick().Remove(musicListener);
  if (ButtonSound) ButtonSound->OnClick().Remove(soundListener);
  if (ButtonNotifications) ButtonNotifications->OnClick().Remove(notificationsListener);
  if (ButtonRateUs) ButtonRateUs->OnClick().Remove(rateUsListener);
}

}  // namespace game
