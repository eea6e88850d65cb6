// The felt pull of the car, by speed band.
#include "game/bot/DriveModel.h"

#include <algorithm>
#include <cmath>

namespace game {

float DriveModel::Acceleration(float speed) const {
  int band = Band(speed);
  if (felt[static_cast<size_t>(band)]) return pull[static_cast<size_t>(band)];
  // Falls off linearly: 8 at standstill, 4 at 10 m/s, 0 from 20 m/s on.
  return std::max(0.0f, DEFAULT_PULL * (1.0f - speed / DEFAULT_TOP));
}

void DriveModel::Feel(float speed, float acceleration) {
  auto band = static_cast<size_t>(Band(speed));
  float measured = std::max(0.0f, acceleration);
  // The first measurement is taken whole, later ones by a fifth: 5 felt and 6 measured gives 5.2.
  pull[band] = felt[band] ? pull[band] + LEARNING * (measured - pull[band]) : measured;
  felt[band] = true;
}

int DriveModel::Band(float speed) {
  // The last band also takes every speed above it.
  return std::clamp(static_cast<int>(std::floor(std::max(0.0f, speed))), 0, BANDS - 1);
}

}  // namespace game
