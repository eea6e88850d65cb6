// An axis-aligned box, for culling and for the ground under a shadow caster.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Bounds {
 public:
  Bounds() = default;
  Bounds(glm::vec3 center, glm::vec3 size) : center(center), extents(size * 0.5f) {}
  static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

  glm::vec3 Center() const { return center; }
  glm::vec3 Extents() const { return extents; }
  glm::vec3 Size() const { return extents * 2.0f; }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  void Encapsulate(glm::vec3 point);
  void Encapsulate(const Bounds& other);
  // The box around this box moved by `matrix` (local to world).
  Bounds Transformed(const glm::mat4& matrix) const;

 private:
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};
};

}  // namespace engine
