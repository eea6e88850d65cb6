// Pushes a rigid body forward at a constant velocity and puts it back at its start at a
// fixed interval: a prop that drives past again and again. Not used by the level run.
//
// Design note: MoveSpeed is given for a physics step of 0.01 s. Forcing that step on the
// whole game was tempting, but the engine's step is fixed at 0.02 s for every part of it, so
// the velocity is reckoned with the 0.01 s the speeds assume instead: MoveSpeed × 0.01 units
// per second, without changing how often anything else is simulated.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

class AIPhysicMovement : public engine::Behaviour {
 public:
  // Seconds: the physics step the speeds are given for.
  static constexpr float SPEED_STEP = 0.01f;

  engine::Ref<engine::Rigidbody> Body;
  // Hundredths of a unit per second.
  float MoveSpeed = 0.0f;
  // Seconds of game time between two jumps back to the start.
  float TimeNeed = 5.0f;

  float Timer() const { return timer; }
  // World space; taken when enabled.
  glm::vec3 StartPos() const { return startPos; }

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  float timer = 0.0f;
  glm::vec3 startPos{0.0f};
};

}  // namespace game
