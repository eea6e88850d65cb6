// An experimental car moved by position steps of its rigid body: faster while the player
// presses, slower otherwise, always turned to face a point of the road ahead. Not used by
// the level run.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class SplineFollower;
}  // namespace engine

namespace game {

class CarExperiment2 : public engine::Behaviour {
 public:
  // Its track spline is the road followed.
  engine::Ref<engine::SplineFollower> Target;
  engine::Ref<engine::Rigidbody> Body;
  // Declared for the scene; not used.
  float VelocityY = -10.0f;
  float MaxAngularVelocity = 0.0f;
  // Units per second, per second.
  float Acceleration = 100.0f;
  // Units per second.
  float MaxSpeed = 50.0f;
  float Deceleration = 100.0f;

  // Units per second; never below 0.
  float Speed() const { return speed; }

  void FixedUpdate() override;

 private:
  float speed = 10.0f;
};

}  // namespace game
