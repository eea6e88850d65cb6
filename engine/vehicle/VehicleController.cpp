/*
 * Drives a car's wheels from three pedal values. Each physics step copies the input into the
 * applied values, then works from the wheels back to the engine and out again: the driven wheels'
 * mean speed picks the gear and sets the engine speed, the torque curve gives the engine's torque,
 * and gear and final drive multiply it before it is split among the driven wheels. Gear, engine
 * speed and the shift clock carry over from step to step.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void VehicleController::FixedUpdate() {
  // Only this step advances the shift clock; a direct call of UpdateWheelTorque leaves it where it
  // is.
  sinceShift += Time::FixedDeltaTime();
  AppliedThrottle = Input.Throttle;
  AppliedBrake = Input.Brake;
  AppliedHandbrake = Input.Handbrake;
  UpdateWheelTorque();
}

void VehicleController::UpdateWheelTorque() {
  float wheelRpm = DrivenWheelRpm();
  // The gearbox goes first, so the ratio below is that of the gear just chosen.
  UpdateGearbox(wheelRpm);
  const auto& gears = Settings.GearRatios;
  float ratio = gears.empty() ? 1.0f : gears[static_cast<size_t>(std::clamp(gear, 1, static_cast<int>(gears.size())) - 1)];
  float overall = ratio * Settings.FinalDrive;
  float shaftRpm = wheelRpm * overall;
  engineRpm = std::max(shaftRpm, Settings.IdleRpm);
  float throttle = std::clamp(AppliedThrottle, 0.0f, 1.0f);
  float engineTorque = CurveTorque(engineRpm) * throttle;

  struct Slot {
    const Ref<WheelCollider>* wheel;
    bool front;
  };
  const Slot slots[] = {{&FrontLeftWheel, true}, {&FrontRightWheel, true}, {&RearLeftWheel, false}, {&RearRightWheel, false}};
  int driven = 0;
  for (const Slot& s : slots) driven += Drives(*s.wheel, s.front) ? 1 : 0;
  // In first gear with the default tuning, 110 Nm becomes 110 * 27 / 4 = 742.5 Nm on each of four
  // driven wheels.
  float perWheel = driven > 0 ? engineTorque * overall / driven : 0.0f;
  for (const Slot& s : slots) {
    WheelCollider* w = s.wheel->GetIfAlive();
    if (!w) continue;
    w->SetMotorTorque(Drives(*s.wheel, s.front) ? perWheel : 0.0f);
    float brake = std::max(AppliedBrake, 0.0f) * Settings.BrakeTorque;
    if (!s.front) brake += std::max(AppliedHandbrake, 0.0f) * Settings.HandbrakeTorque;
    w->SetBrakeTorque(brake);
  }
}

float VehicleController::CurveTorque(float rpm) const {
  const auto& curve = Settings.TorqueCurve;
  if (curve.empty()) return 0.0f;
  if (rpm <= curve.front().Rpm) return curve.front().Torque;
  for (size_t i = 1; i < curve.size(); ++i) {
    if (rpm > curve[i].Rpm) continue;
    float span = curve[i].Rpm - curve[i - 1].Rpm;
    // At 1650 rpm on the default curve f is 850 / 1700 = 0.5, giving 135 Nm.
    float f = span > 0.0f ? (rpm - curve[i - 1].Rpm) / span : 1.0f;
    return curve[i - 1].Torque + (curve[i].Torque - curve[i - 1].Torque) * f;
  }
  return 0.0f;
}

float VehicleController::ForwardSpeed() const {
  Ref<Rigidbody> body = GetGameObject().GetComponentInParent<Rigidbody>();
  if (!body) return 0.0f;
  return glm::dot(body->Velocity(), body->GetTransform().Forward());
}

float VehicleController::DrivenWheelRpm() const {
  float sum = 0.0f;
  int count = 0;
  const std::pair<const Ref<WheelCollider>*, bool> wheels[] = {
      {&FrontLeftWheel, true}, {&FrontRightWheel, true}, {&RearLeftWheel, false}, {&RearRightWheel, false}};
  for (auto [wheel, front] : wheels)
    if (Drives(*wheel, front)) {
      sum += (*wheel)->Rpm();
      ++count;
    }
  // Wheels rolling backwards count as standing still, which keeps the engine at idle.
  return count > 0 ? std::max(sum / count, 0.0f) : 0.0f;
}

void VehicleController::UpdateGearbox(float wheelRpm) {
  int top = static_cast<int>(Settings.GearRatios.size());
  if (top == 0) return;
  gear = std::clamp(gear, 1, top);
  if (sinceShift < Settings.ShiftDelay) return;
  float rpm = wheelRpm * Settings.GearRatios[static_cast<size_t>(gear) - 1] * Settings.FinalDrive;
  // The two thresholds must lie far enough apart: 5400 rpm in first becomes 3600 in second, still
  // above the 2600 that would shift back down.
  if (rpm > Settings.ShiftUpRpm && gear < top) {
    ++gear;
    sinceShift = 0.0f;
  } else if (rpm < Settings.ShiftDownRpm && gear > 1) {
    --gear;
    sinceShift = 0.0f;
  }
}

bool VehicleController::Drives(const Ref<WheelCollider>& wheel, bool front) const {
  // A missing wheel is not counted as driven, so the others share its torque.
  if (!wheel) return false;
  switch (Settings.Drive) {
    case DriveWheels::Front: return front;
    case DriveWheels::Rear: return !front;
    case DriveWheels::All: return true;
  }
  return true;
}

}  // namespace engine
