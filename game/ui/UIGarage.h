// The garage panel of the main menu. For now it only closes again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class UIGarage : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> ButtonClose;

  void OnButtonCloseClick();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ListenerId closeListener = 0;
};

}  // namespace game
