// A point of a track spline with its frame and its percent along the spline.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct SplineSample {
  glm::vec3 Position{0.0f};                 // world space
  glm::vec3 Forward{0.0f, 0.0f, 1.0f};      // unit tangent, towards percent 1
  glm::vec3 Up{0.0f, 1.0f, 0.0f};           // unit, as close to the world's up as it can be
  glm::vec3 Right{1.0f, 0.0f, 0.0f};        // unit, Up x Forward
  double Percent = 0.0;                     // 0 at the start, 1 at the end, by arc length

  // Rotation whose forward axis is Forward and whose up axis is Up.
  glm::quat Rotation() const;
};

}  // namespace engine
