// Spins a prop about its vertical axis at a steady rate, upright whatever its tilt was.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class RotateObject : public engine::Behaviour {
 public:
  // Degrees per second of game time.
  float RotationSpeed = 0.0f;

  // Degrees about the local vertical axis.
  float Angle() const { return angle; }

  void OnEnable() override;
  void Update() override;

 private:
  float angle = 0.0f;
};

}  // namespace game
