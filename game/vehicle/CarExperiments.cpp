// Motor, brakes and steering written straight to the wheel colliders each physics step.
#include "game/vehicle/CarExperiments.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/vehicle/CarControllerPhysics.h"

namespace game {

// Drives four wheel colliders by hand: each physics step reads the axes and the pressed state,
// writes motor and brake torque, copies the collider poses to the wheel models and steers the
// front wheels. All collider and model references, and the follower with its spline, must be set,
// because the steps use them unchecked.
void CarExperiments::OnEnable() {
  wheels.Add(frontLeftWheelCollider);
  wheels.Add(frontRightWheelCollider);
  wheels.Add(rearLeftWheelCollider);
  wheels.Add(rearRightWheelCollider);
}

void CarExperiments::FixedUpdate() {
  GetInput();
  HandleMotor();
  HandleSteering();
  UpdateWheels();
  // Runs after HandleSteering and writes the same two front wheels, so the road's angle is the one
  // that stays; the horizontal axis has no lasting effect on them.
  SteerAlongRoad();
}

void CarExperiments::GetInput() {
  horizontalInput = engine::Input::GetAxis(HORIZONTAL);
  verticalInput = engine::Input::GetAxis(VERTICAL);
  IsInput = engine::Input::GetMouseButton(0) || engine::Input::GetKey(engine::KeyCode::W) ||
            engine::Input::GetKey(engine::KeyCode::S);
  // Braking is simply the absence of a press, so the car is either released or braked and never
  // coasts by choice.
  isBreaking = !IsInput;
}

void CarExperiments::HandleMotor() {
  // Torque follows the vertical axis and not the pressed state: holding the pointer alone releases
  // the brakes but adds no drive.
  float torque = motorForce * verticalInput;
  frontLeftWheelCollider->SetMotorTorque(torque);
  frontRightWheelCollider->SetMotorTorque(torque);
  rearLeftWheelCollider->SetMotorTorque(torque);
  rearRightWheelCollider->SetMotorTorque(torque);
  currentbreakForce = isBreaking ? breakForce : 0.0f;
  frontRightWheelCollider->SetBrakeTorque(currentbreakForce);
  frontLeftWheelCollider->SetBrakeTorque(currentbreakForce);
  rearLeftWheelCollider->SetBrakeTorque(currentbreakForce);
  rearRightWheelCollider->SetBrakeTorque(currentbreakForce);
}

void CarExperiments::HandleSteering() {
  // This member keeps the angle from the axis; SteerAlongRoad does not update it, so
  // CurrentSteerAngle reports the axis value.
  currentSteerAngle = maxSteerAngle * horizontalInput;
  frontLeftWheelCollider->SetSteerAngle(currentSteerAngle);
  frontRightWheelCollider->SetSteerAngle(currentSteerAngle);
}

void CarExperiments::UpdateWheels() {
  UpdateWheel(*frontLeftWheelCollider, *frontLeftWheelTransform);
  UpdateWheel(*frontRightWheelCollider, *frontRightWheeTransform);
  UpdateWheel(*rearRightWheelCollider, *rearRightWheelTransform);
  UpdateWheel(*rearLeftWheelCollider, *rearLeftWheelTransform);
}

void CarExperiments::UpdateWheel(engine::WheelCollider& collider, engine::Transform& model) {
  engine::WheelPose pose = collider.WorldPose();
  model.SetPositionAndRotation(pose.Position, pose.Rotation);
}

// The look-ahead of the spline-steered car, without its clamp (the spline clamps anyway).
void CarExperiments::SteerAlongRoad() {
  engine::Transform& transform = GetTransform();
  const engine::TrackSpline& spline = *Target->Spline();
  double percent = spline.Project(transform.Position()).Percent;
  // In the car's own frame x is the sideways offset of the road point, which is what the steering
  // angle is made from.
  glm::vec3 local = transform.InverseTransformPoint(spline.EvaluatePosition(percent + static_cast<double>(CarControllerPhysics::LOOK_AHEAD)));
  // The angle is the sideways share of the distance times the limit: a point at (3, 0, 4) with a
  // limit of 30 gives 3 / 5 * 30 = 18 degrees.
  float angle = CarControllerPhysics::SteeringAngle(local, maxSteerAngle);
  engine::Log::Info(std::to_string(angle));
  frontLeftWheelCollider->SetSteerAngle(angle);
  frontRightWheelCollider->SetSteerAngle(angle);
}

}  // namespace game
