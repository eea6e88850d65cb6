// The player's car: accelerates while the screen is pressed, brakes otherwise, and steers by
// itself towards a point a fixed share of the road ahead on every physics step. The level run
// decides when it may move.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class SplineFollower;
class TrackSpline;
class VehicleController;
}  // namespace engine

namespace game {

class Trailer;

class CarControllerPhysics : public engine::Behaviour {
 public:
  // Share of the road's percent range the steering looks ahead.
  static constexpr float LOOK_AHEAD = 0.02f;
  // The applied handbrake that holds a stopped car.
  static constexpr float STOPPED_HANDBRAKE = 1000.0f;

  // The road followed; assigned by the level start.
  engine::Ref<engine::TrackSpline> Spline;
  // Declared; unused.
  engine::Ref<engine::SplineFollower> Target;
  // The car's own rigid body; the trailer's hinge joins it.
  engine::Ref<engine::Rigidbody> Body;
  // Owns the front-left and front-right wheels.
  engine::Ref<engine::VehicleController> VehiclePhysics;
  // Degrees; the largest steering angle of the front wheels.
  float maxSteerAngle = 30.0f;
  engine::Ref<game::Trailer> Trailer;
  // Handbrake and brake values written while the player does not press; not clamped.
  float HandbrakeCoof = 1.0f;
  float BrakeCoof = 10.0f;

  // The steering step: turns both front wheels towards the look-ahead point.
  void CalculateSpline();
  // Lets the vehicle controller run again.
  void EnableMovement();
  // Stops the car: wheels braked hard, controller off, velocities dropped.
  void DisableMovement();

  // Look-ahead percent from the car's projected percent, clamped to 0..1.
  static float LookAheadPercent(double percent);
  // Degrees for a look-ahead point at `local` in the car's frame; 0 when it lies at the
  // car's origin.
  static float SteeringAngle(glm::vec3 local, float maxSteerAngle);

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  static bool IsAccelerating();
  void Accelerate();
  void Brake();
};

}  // namespace game
