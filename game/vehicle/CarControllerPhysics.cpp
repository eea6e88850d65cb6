// Throttle from the finger, steering from the road.
#include "game/vehicle/CarControllerPhysics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/TrackSpline.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameplayManager.h"

namespace game {

void CarControllerPhysics::CalculateSpline() {
  engine::Transform& transform = GetTransform();
  engine::SplineSample nearest = Spline->Project(transform.Position(), 0.0, 1.0);
  glm::vec3 ahead = Spline->EvaluatePosition(static_cast<double>(LookAheadPercent(nearest.Percent)));
  float angle = SteeringAngle(transform.InverseTransformPoint(ahead), maxSteerAngle);
  VehiclePhysics->FrontLeftWheel->SetSteerAngle(angle);
  VehiclePhysics->FrontRightWheel->SetSteerAngle(angle);
}

void CarControllerPhysics::EnableMovement() { VehiclePhysics->SetEnabled(true); }

void CarControllerPhysics::DisableMovement() {
  VehiclePhysics->AppliedThrottle = 0.0f;
  VehiclePhysics->AppliedHandbrake = STOPPED_HANDBRAKE;
  VehiclePhysics->SetEnabled(false);
  // Switching to kinematic and back drops the body's velocities.
  auto body = GetGameObject().GetComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetIsKinematic(false);
}

float CarControllerPhysics::LookAheadPercent(double percent) {
  // The share is a single-precision constant added in double precision, then rounded back.
  double ahead = percent + static_cast<double>(LOOK_AHEAD);
  return std::clamp(static_cast<float>(ahead), 0.0f, 1.0f);
}

float CarControllerPhysics::SteeringAngle(glm::vec3 local, float maxSteerAngle) {
  float length = glm::length(local);
  if (length == 0.0f) return 0.0f;
  return local.x / length * maxSteerAngle;
}

void CarControllerPhysics::OnEnable() {
  GameplayManager::Instance()->PlayerCar = engine::Ref<CarControllerPhysics>(this);
  VehiclePhysics->Input.Throttle = 0.0f;
  VehiclePhysics->Input.Brake = 1.0f;
  VehiclePhysics->Input.Handbrake = 1.0f;
}

void CarControllerPhysics::FixedUpdate() {
  if (!GameplayManager::Instance()->IsGameActive) {
    // Not driving: the wheels keep the brakes last applied.
    VehiclePhysics->UpdateWheelTorque();
    return;
  }
  if (IsAccelerating())
    Accelerate();
  else
    Brake();
  if (Spline) CalculateSpline();
}

bool CarControllerPhysics::IsAccelerating() {
  // W and S are desktop stand-ins for a finger; there is no reverse.
  return engine::Input::GetMouseButton(0) || engine::Input::GetKey(engine::KeyCode::W) ||
         engine::Input::GetKey(engine::KeyCode::S);
}

void CarControllerPhysics::Accelerate() {
  VehiclePhysics->Input.Throttle = 1.0f;
  VehiclePhysics->Input.Handbrake = 0.0f;
  VehiclePhysics->Input.Brake = 0.0f;
}

void CarControllerPhysics::Brake() {
  VehiclePhysics->Input.Throttle = 0.0f;
  VehiclePhysics->Input.Handbrake = HandbrakeCoof;
  VehiclePhysics->Input.Brake = BrakeCoof;
}

}  // namespace game
