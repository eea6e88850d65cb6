// The game's shared random source; seedable so that runs can be repeated.
#pragma once

#include <cstdint>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // An integer in [min, max); min when the range is empty.
  static int Range(int min, int max);
  // A float in [min, max], both ends included.
  static float Range(float min, float max);
  // A float in [0, 1].
  static float Value();
  static glm::vec3 InsideUnitSphere();
  static glm::quat RotationUniform();

 private:
  static std::mt19937_64& Generator();
};

}  // namespace engine
