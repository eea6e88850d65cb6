// The coin balance, updated every frame, with the button that opens the settings panel.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class UISettings;

class UICurrencyBar : public engine::Behaviour {
 public:
  // The panel the button opens.
  engine::Ref<UISettings> Settings;
  engine::Ref<engine::Button> ButtonSettings;
  engine::Ref<engine::Text> Text;

  void OnButtonSettingsClick();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::ListenerId settingsListener = 0;
};

}  // namespace game
