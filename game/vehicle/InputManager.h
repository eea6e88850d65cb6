// Turns the primary pointer into start and finish events for InputListener behaviours, and
// reloads the active scene on the developer key R. Created once, it survives scene loads
// and keeps its handler lists for the whole run.
#pragma once

#include "engine/core/Event.h"
#include "game/core/Singletone.h"

namespace game {

class InputManager : public Singletone<InputManager> {
 public:
  // Each starts with one handler that does nothing.
  InputManager();

  // The primary pointer went down this frame.
  engine::Event<> OnInputStartedAct;
  // The primary pointer went up this frame; after the start event when both happen at once.
  engine::Event<> OnInputFinishedAct;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
