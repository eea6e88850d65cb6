/*
 * Stores the radius as a magnitude, so -2 becomes 2, calls ShapeChanged after every set and
 * describes the sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float value) {
  radius = std::abs(value);
  ShapeChanged();
}

ColliderShape SphereCollider::Describe() const {
  ColliderShape shape;
  shape.Type = ColliderShape::Kind::Sphere;
  shape.Radius = radius;
  return shape;
}

}  // namespace engine
