// Spins its object about its local x axis: a wheel model that rolls without physics.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class WheelRotate : public engine::Behaviour {
 public:
  // Degrees per second of game time.
  float RotationSpeed = 180.0f;

  // Degrees turned so far.
  float Angle() const { return angle; }

  void Update() override;

 private:
  float angle = 0.0f;
};

}  // namespace game
