// Keeps a group of interface elements invisible for a while after it is enabled, then fades
// it in: a button that should not be pressed by reflex.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace game {

class FadeButton : public engine::Behaviour {
 public:
  // Seconds of game time of the fade itself, after the delay.
  static constexpr float FADE_SECONDS = 0.5f;

  // Seconds of game time the group stays invisible.
  float Delay = 3.0f;
  engine::Ref<engine::CanvasGroup> Image;

  engine::Routine FadeCoroutine();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
