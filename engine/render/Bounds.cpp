#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

void Bounds::Encapsulate(glm::vec3 point) {
  glm::vec3 lo = glm::min(Min(), point), hi = glm::max(Max(), point);
  *this = FromMinMax(lo, hi);
}

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  // The extents of a rotated box are the absolute columns weighted by the old extents.
  glm::vec3 newCenter = glm::vec3(matrix * glm::vec4(center, 1.0f));
  glm::vec3 newExtents(0.0f);
  for (int c = 0; c < 3; ++c) newExtents += glm::abs(glm::vec3(matrix[c])) * extents[c];
  Bounds result;
  result.center = newCenter;
  result.extents = newExtents;
  return result;
}

}  // namespace engine
