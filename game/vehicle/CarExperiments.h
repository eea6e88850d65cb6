// An experimental physics car: drives its four wheel colliders directly, with motor and
// brake from the keyboard axes and the pointer, and steers towards the road ahead. Not used
// by the level run.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"

namespace engine {
class SplineFollower;
class Transform;
class WheelCollider;
}  // namespace engine

namespace game {

class CarExperiments : public engine::Behaviour {
 public:
  static constexpr const char* HORIZONTAL = "Horizontal";
  static constexpr const char* VERTICAL = "Vertical";
  // Its track spline is the road steered along.
  engine::Ref<engine::SplineFollower> Target;
  float motorForce = 0.0f;   // newton metres at full vertical axis
  float breakForce = 0.0f;   // newton metres while not pressed
  float maxSteerAngle = 0.0f;  // degrees
  engine::Ref<engine::WheelCollider> frontLeftWheelCollider;
  engine::Ref<engine::WheelCollider> frontRightWheelCollider;
  engine::Ref<engine::WheelCollider> rearLeftWheelCollider;
  engine::Ref<engine::WheelCollider> rearRightWheelCollider;
  // The wheel models, put at their colliders' poses.
  engine::Ref<engine::Transform> frontLeftWheelTransform;
  engine::Ref<engine::Transform> frontRightWheeTransform;
  engine::Ref<engine::Transform> rearLeftWheelTransform;
  engine::Ref<engine::Transform> rearRightWheelTransform;
  // The pointer, W or S is held.
  bool IsInput = false;

  float CurrentSteerAngle() const { return currentSteerAngle; }
  float CurrentBreakForce() const { return currentbreakForce; }
  // Grows by the four wheels on every enable; nothing reads it.
  const engine::List<engine::Ref<engine::WheelCollider>>& Wheels() const { return wheels; }

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void GetInput();
  void HandleMotor();
  void HandleSteering();
  void UpdateWheels();
  void SteerAlongRoad();
  static void UpdateWheel(engine::WheelCollider& collider, engine::Transform& model);

  float horizontalInput = 0.0f;  // -1..1
  float verticalInput = 0.0f;    // -1..1
  float currentSteerAngle = 0.0f;  // degrees
  float currentbreakForce = 0.0f;
  bool isBreaking = false;
  engine::List<engine::Ref<engine::WheelCollider>> wheels;
};

}  // namespace game
