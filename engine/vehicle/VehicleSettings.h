// Tuning of a vehicle controller: engine torque curve, automatic gearbox and brakes.
#pragma once

#include <vector>

namespace engine {

struct TorquePoint {
  float Rpm;
  float Torque;  // newton metres at full throttle
};

enum class DriveWheels { Front, Rear, All };

struct VehicleSettings {
  // Engine torque over engine speed; linear between points, zero above the last one.
  std::vector<TorquePoint> TorqueCurve{{800, 110}, {2500, 160}, {4200, 180}, {5600, 150}, {6200, 0}};
  float IdleRpm = 800.0f;
  // Forward gear ratios, first gear first, and the final drive.
  std::vector<float> GearRatios{3.0f, 2.0f, 1.45f, 1.1f};
  float FinalDrive = 9.0f;
  float ShiftUpRpm = 5400.0f;
  float ShiftDownRpm = 2600.0f;
  // Seconds of game time after a shift before the next one.
  float ShiftDelay = 0.3f;
  DriveWheels Drive = DriveWheels::All;
  // Newton metres per wheel for a brake value of 1 (all wheels) and a handbrake value of 1
  // (rear wheels).
  float BrakeTorque = 600.0f;
  float HandbrakeTorque = 800.0f;
};

}  // namespace engine
