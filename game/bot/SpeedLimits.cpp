// Limits over the car's length, the braking envelope and the time to the end.
#include "game/bot/SpeedLimits.h"

#include <algorithm>
#include <cmath>

namespace game {

SpeedLimits::SpeedLimits(const std::vector<float>& atMetre, float front, float rear, float deceleration) {
  const int count = static_cast<int>(atMetre.size());
  const int ahead = static_cast<int>(std::ceil(front)), behind = static_cast<int>(std::ceil(rear));
  limit.resize(atMetre.size());
  // The car at s covers [s - rear, s + front]: the limit of metre x holds from s = x - front
  // until s = x + rear.
  for (int s = 0; s < count; ++s) {
    float lowest = atMetre[static_cast<size_t>(s)];
    for (int x = std::max(0, s - behind); x <= std::min(count - 1, s + ahead); ++x)
      lowest = std::min(lowest, atMetre[static_cast<size_t>(x)]);
    limit[static_cast<size_t>(s)] = lowest;
  }
  allowed = limit;
  for (int s = count - 2; s >= 0; --s) {
    float next = allowed[static_cast<size_t>(s + 1)];
    allowed[static_cast<size_t>(s)] =
        std::min(limit[static_cast<size_t>(s)], std::sqrt(next * next + 2.0f * deceleration));
  }
  secondsToEnd.assign(atMetre.size(), 0.0f);
  for (int s = count - 2; s >= 0; --s) {
    // A metre taken at the mean of its two ends; a standstill limit counts as very slow.
    float speed = std::max(MIN_SPEED, 0.5f * (allowed[static_cast<size_t>(s)] + allowed[static_cast<size_t>(s + 1)]));
    secondsToEnd[static_cast<size_t>(s)] = secondsToEnd[static_cast<size_t>(s + 1)] + 1.0f / speed;
  }
}

float SpeedLimits::SecondsToEnd(double distance) const { return At(secondsToEnd, distance); }

float SpeedLimits::LimitAt(double distance) const { return At(limit, distance); }

float SpeedLimits::Allowed(double distance) const { return At(allowed, distance); }

float SpeedLimits::At(const std::vector<float>& values, double distance) {
  if (values.empty()) return 0.0f;
  // Between two metres the lower one holds, so a limit is never crossed early.
  double at = std::max(0.0, distance);
  long last = static_cast<long>(values.size()) - 1;
  auto low = static_cast<size_t>(std::min(static_cast<long>(std::floor(at)), last));
  auto high = static_cast<size_t>(std::min(static_cast<long>(std::ceil(at)), last));
  return std::min(values[low], values[high]);
}

}  // namespace game
