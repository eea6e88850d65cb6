/*
 * Keeps capsule dimensions valid and describes them for the next rebuild.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetRadius(float value) {
  radius = std::abs(value);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  height = std::abs(value);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction = std::clamp(axis, 0, 2);
  ShapeChanged();
}

ColliderShape CapsuleCollider::Describe() const {
  ColliderShape shape;
  shape.Type = ColliderShape::Kind::Capsule;
  shape.Radius = radius;
  // Raised here, not in the setters, so their order does not matter: height 2 with radius 1.5
  // gives 3.
  shape.Height = std::max(height, 2.0f * radius);
  shape.Axis = direction;
  return shape;
}

}  // namespace engine
