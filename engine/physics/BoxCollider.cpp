/*
 * Stores box sizes without sign and hands Bullet's half extents over: size 2 gives 1.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(glm::vec3 value) {
  size = glm::abs(value);
  ShapeChanged();
}

ColliderShape BoxCollider::Describe() const {
  ColliderShape shape;
  shape.Type = ColliderShape::Kind::Box;
  shape.HalfExtents = size * 0.5f;
  return shape;
}

}  // namespace engine
