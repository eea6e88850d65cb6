// The control record a driver writes into a vehicle controller.
#pragma once

namespace engine {

struct VehicleInput {
  float Throttle = 0.0f;   // 0..1
  float Brake = 0.0f;      // multiple of the brake torque; not clamped
  float Handbrake = 0.0f;  // multiple of the handbrake torque on the rear wheels; not clamped
};

}  // namespace engine
