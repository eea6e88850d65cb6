// A kinematic car: a spline follower carries it along the road at a speed that grows while
// the player presses and falls otherwise. Not used by the level run; the pressed state
// comes from a CarInputListener. Nothing moves while the HUD's menu is shown.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class SplineFollower;
}  // namespace engine

namespace game {

class CarController : public engine::Behaviour {
 public:
  // The development key U raises the limits to this.
  static constexpr float DEVELOPER_SPEED = 100.0f;

  // Carries the car along the track spline.
  engine::Ref<engine::SplineFollower> Target;
  // Units per second.
  float MinSpeed = 1.0f;
  float MaxSpeed = 100.0f;
  // Units per second, per second.
  float Acceleration = 100.0f;
  float Deceleration = 100.0f;
  // The rigid body of the car's own object, taken when enabled.
  engine::Ref<engine::Rigidbody> Body;

  // Units per second.
  float Speed() const { return speed; }
  bool IsInput() const { return isInput; }
  // Seconds without pressing, counted by CheckIdle.
  float TimerIdle() const { return timerIdle; }

  void OnInputChanged(bool isInput);
  // The car stops following the spline.
  void DisableMovement();
  // The single steps of the frame rule, by this frame's time.
  void Accelerate();
  void Decelerate();
  void FixSpeed();
  // Counts the seconds without pressing.
  void CheckIdle();

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  static bool IsMenuShown();

  float speed = 10.0f;
  bool isInput = false;
  float timerIdle = 0.0f;
};

}  // namespace game
