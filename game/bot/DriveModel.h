// What the autopilot knows of its car's pull: the acceleration at full throttle by speed, as
// it feels it while driving. Until a speed band has been felt, a modest default stands.
#pragma once

#include <array>

namespace game {

class DriveModel {
 public:
  static constexpr int BANDS = 30;             // of one metre per second each, from 0
  static constexpr float DEFAULT_PULL = 8.0f;  // m/s² at standstill
  static constexpr float DEFAULT_TOP = 20.0f;  // m/s where the default pull fades out
  static constexpr float LEARNING = 0.2f;      // share of a new measurement

  // m/s² at full throttle at `speed` m/s; never negative.
  float Acceleration(float speed) const;
  // A measurement: `acceleration` m/s² at `speed` with the throttle held.
  void Feel(float speed, float acceleration);

 private:
  static int Band(float speed);

  std::array<float, BANDS> pull{};
  std::array<bool, BANDS> felt{};
};

}  // namespace game
