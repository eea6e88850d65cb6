// Turns throttle, brake and handbrake into wheel torques through an engine with a torque
// curve and an automatic gearbox. On every physics step while enabled it takes the input
// record over as its applied values and updates the wheel torques; disabled it does nothing
// on its own, and the wheels keep the torques last applied until UpdateWheelTorque runs.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleInput.h"
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

class Rigidbody;

class VehicleController : public Behaviour {
 public:
  VehicleSettings Settings;
  // Written by the driver; read on each physics step while enabled.
  VehicleInput Input;
  // The values in force, taken over from Input; may be set directly.
  float AppliedThrottle = 0.0f;
  float AppliedBrake = 0.0f;
  float AppliedHandbrake = 0.0f;

  // Scene data; a missing wheel is skipped.
  Ref<WheelCollider> FrontLeftWheel;
  Ref<WheelCollider> FrontRightWheel;
  Ref<WheelCollider> RearLeftWheel;
  Ref<WheelCollider> RearRightWheel;

  // Applies the applied values to every wheel as motor and brake torque.
  void UpdateWheelTorque();

  // Current gear, 1 = first.
  int Gear() const { return gear; }
  float EngineRpm() const { return engineRpm; }
  // Metres per second along the body's forward axis; 0 without a body.
  float ForwardSpeed() const;
  // Engine torque at full throttle at `rpm`, from the torque curve.
  float CurveTorque(float rpm) const;

  void FixedUpdate() override;

 private:
  float DrivenWheelRpm() const;
  void UpdateGearbox(float wheelRpm);
  bool Drives(const Ref<WheelCollider>& wheel, bool front) const;

  int gear = 1;
  float engineRpm = 0.0f;
  float sinceShift = 0.0f;  // seconds of game time since the last shift
};

}  // namespace engine
