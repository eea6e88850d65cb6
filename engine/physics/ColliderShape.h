// What a collider describes to the physics world: a primitive or a triangle mesh, in the
// collider's own frame, before its object's scale.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct TriangleMeshData {
  std::vector<glm::vec3> Vertices;
  std::vector<uint32_t> Indices;  // three per triangle
};

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind Type = Kind::Box;
  glm::vec3 HalfExtents{0.5f};  // box
  float Radius = 0.5f;          // sphere, capsule
  float Height = 2.0f;          // capsule, end to end
  int Axis = 1;                 // capsule: 0 = x, 1 = y, 2 = z
  std::shared_ptr<const TriangleMeshData> Mesh;
};

}  // namespace engine
