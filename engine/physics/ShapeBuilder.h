// Builds the Bullet shape of a collider description at a given scale.
#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/SharedTriangleMesh.h"

namespace engine {

// A shape and whatever it refers to (a mesh shape, its shared triangles and their tree).
struct BuiltShape {
  std::shared_ptr<SharedTriangleMesh> Triangles;  // first, so that it goes after the shape
  std::unique_ptr<btCollisionShape> Shape;
  float Volume = 0.0f;  // cubic metres, for the centre of mass; 0 for meshes
};

class ShapeBuilder {
 public:
  // Null when the description makes no usable shape (an empty mesh).
  static BuiltShape Build(const ColliderShape& shape, glm::vec3 scale);
};

}  // namespace engine
