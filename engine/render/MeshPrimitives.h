// Procedural meshes for blocked-out scenery, obstacles and roads. All are centred on their
// origin unless told otherwise, with normals and texture coordinates.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class MeshPrimitives {
 public:
  static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
  // Upright along y, with flat caps.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
  // In the x-z plane facing up, `cells` quads along each side.
  static std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(10.0f), int cells = 1);
  // A flat strip `width` wide through `points` (world or local space as given), facing `up`;
  // v runs along the strip in units of length, u across it from 0 (left) to 1 (right).
  static std::shared_ptr<Mesh> Ribbon(const std::vector<glm::vec3>& points, float width,
                                      glm::vec3 up = glm::vec3(0, 1, 0));
};

}  // namespace engine
