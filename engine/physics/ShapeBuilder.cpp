/*
 * Turns a collider's description and its object's scale into a Bullet shape, with a volume for
 * boxes, spheres and capsules. Build drops the signs of the scale before it picks a builder,
 * because a mirrored axis would otherwise collapse to the minimum size.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

constexpr float MIN_EXTENT = 0.001f;
constexpr float PI = 3.14159265f;

// The margin shrinks once the smallest half extent is under 0.2: a half extent of 0.05 gives 0.01.
BuiltShape Box(const ColliderShape& shape, glm::vec3 scale) {
  glm::vec3 half = glm::max(shape.HalfExtents * scale, glm::vec3(MIN_EXTENT));
  BuiltShape built;
  built.Shape = std::make_unique<btBoxShape>(ToBullet(half));
  // Bullet's default margin would round off small boxes; keep it within a fifth of the box.
  built.Shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.2f));
  built.Volume = 8.0f * half.x * half.y * half.z;
  return built;
}

BuiltShape Sphere(const ColliderShape& shape, glm::vec3 scale) {
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 2, 1) becomes
  // 1.
  float r = std::max(shape.Radius * std::max({scale.x, scale.y, scale.z}), MIN_EXTENT);
  BuiltShape built;
  built.Shape = std::make_unique<btSphereShape>(r);
  built.Volume = 4.0f / 3.0f * PI * r * r * r;
  return built;
}

BuiltShape Capsule(const ColliderShape& shape, glm::vec3 scale) {
  int axis = std::clamp(shape.Axis, 0, 2);
  float across = 0.0f;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, scale[i]);
  float r = std::max(shape.Radius * across, MIN_EXTENT);
  // Height counts both round ends, while Bullet wants only the part between them: height 2 and
  // radius 0.5 leave 1. A height under two radii leaves 0, which makes a sphere.
  float cylinder = std::max(shape.Height * scale[axis] - 2.0f * r, 0.0f);
  BuiltShape built;
  if (axis == 0) built.Shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (axis == 2) built.Shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  else built.Shape = std::make_unique<btCapsuleShape>(r, cylinder);
  built.Volume = PI * r * r * (cylinder + 4.0f / 3.0f * r);
  return built;
}

BuiltShape Mesh(const ColliderShape& shape, glm::vec3 scale) {
  BuiltShape built;
  // Without a mesh, or triangles from it, the result has no Shape, so callers have to check for
  // that.
  if (!shape.Mesh) return built;
  built.Triangles = SharedTriangleMesh::Of(*shape.Mesh, scale);
  if (built.Triangles) built.Shape = built.Triangles->MakeShape();
  return built;
}

}  // namespace

BuiltShape ShapeBuilder::Build(const ColliderShape& shape, glm::vec3 scale) {
  scale = glm::abs(scale);
  switch (shape.Type) {
    case ColliderShape::Kind::Box: return Box(shape, scale);
    case ColliderShape::Kind::Sphere: return Sphere(shape, scale);
    case ColliderShape::Kind::Capsule: return Capsule(shape, scale);
    case ColliderShape::Kind::Mesh: return Mesh(shape, scale);
  }
  return {};
}

}  // namespace engine
