// The autopilot's speed limits along the road: the highest speed at each metre for a car of a
// given length (a limit holds while any part of the car and trailer is on that metre), and
// the braking envelope that lets the car slow down in time for every limit ahead.
#pragma once

#include <vector>

namespace game {

class SpeedLimits {
 public:
  static constexpr float MIN_SPEED = 0.5f;  // m/s that a limit of zero counts as in time

  SpeedLimits() = default;
  // `atMetre[i]`: metres per second allowed at metre i of the road. `front` and `rear`:
  // metres the car reaches ahead of and behind its own position. `deceleration`: metres per
  // second squared the car slows down at.
  SpeedLimits(const std::vector<float>& atMetre, float front, float rear, float deceleration);

  bool Empty() const { return allowed.empty(); }
  // The limit for the car at `distance` metres along the road, without the braking envelope.
  float LimitAt(double distance) const;
  // The highest speed at `distance` from which every limit ahead can still be kept.
  float Allowed(double distance) const;
  // Seconds from `distance` to the road's end, driving at the allowed speed.
  float SecondsToEnd(double distance) const;

 private:
  static float At(const std::vector<float>& values, double distance);

  std::vector<float> limit;
  std::vector<float> allowed;
  std::vector<float> secondsToEnd;  // from each metre
};

}  // namespace game
