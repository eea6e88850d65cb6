// The settings panel: music, sound and notification switches kept in the player's progress,
// a button to the game's store page for rating it, and a close button.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class UISettings : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> ButtonClose;
  engine::Ref<engine::Button> ButtonMusic;
  engine::Ref<engine::Button> ButtonSound;
  engine::Ref<engine::Button> ButtonNotifications;
  engine::Ref<engine::Button> ButtonRateUs;
  // Indicators: each list is shown exactly while its switch is in that position.
  engine::List<engine::Ref<engine::GameObject>> ObjMusicOn;
  engine::List<engine::Ref<engine::GameObject>> ObjMusicOff;
  engine::List<engine::Ref<engine::GameObject>> ObjSoundOn;
  engine::List<engine::Ref<engine::GameObject>> ObjSoundOff;
  engine::List<engine::Ref<engine::GameObject>> ObjNotificationOn;
  engine::List<engine::Ref<engine::GameObject>> ObjNotificationOff;

  void OnButtonCloseClick();
  void OnButtonMusicClick();
  void OnButtonSoundClick();
  void OnButtonNotificationsClick();
  void OnButtonRateUsClick();
  // Each sets one switch's indicators from the progress.
  void SetupMusic();
  void SetupSound();
  void SetupNotifications();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ListenerId closeListener = 0;
  engine::ListenerId musicListener = 0;
  engine::ListenerId soundListener = 0;
  engine::ListenerId notificationsListener = 0;
  engine::ListenerId rateUsListener = 0;
};

}  // namespace game
