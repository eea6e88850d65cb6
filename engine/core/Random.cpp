/*
 * Draws every value from one Mersenne Twister generator, seeded from the system's random device on
 * first use. InitState reseeds that same generator, so a repeated run needs the same seed and the
 * same sequence of draws.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The integer distribution includes both its ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // nextafter makes the upper end reachable.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

glm::vec3 Random::InsideUnitSphere() {
  while (true) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points of the cube outside the sphere are thrown away, which keeps the rest uniform. About
    // 52% are kept (pi / 6), so the number of draws used varies from call to call.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::quat Random::RotationUniform() {
  // Shoemake's method: uniform over the rotation group.
  float u1 = Value(), u2 = Value() * 6.2831853f, u3 = Value() * 6.2831853f;
  // a² + b² is 1, so the four components already form a unit quaternion up to rounding.
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return glm::normalize(glm::quat(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace engine
