// The start scene's one behaviour: hands over to the gameplay scene one second of game time
// after it starts, or at once when the player presses its button.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

namespace game {

class InitController : public engine::Behaviour {
 public:
  static constexpr const char* GAME_SCENE = "01_01";
  static constexpr double WAIT_SECONDS = 1.0;  // game time

  // Set by the scene.
  engine::Ref<engine::Button> buttonToGame;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  // Loads the gameplay scene in single mode, replacing every loaded scene.
  void ToGame();

 private:
  engine::Routine ToGameAfterWait();

  engine::RoutineHandle waiting;
  engine::ListenerId clickListener = 0;
};

}  // namespace game
