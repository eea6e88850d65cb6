// The nearest collider a ray met.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  bool Hit = false;
  glm::vec3 Point{0.0f};   // world space
  glm::vec3 Normal{0.0f};  // world space, unit length, facing the ray's origin
  float Distance = 0.0f;   // from the origin, metres
  Ref<Collider> HitCollider;
  Ref<Rigidbody> HitRigidbody;  // none for static geometry

  explicit operator bool() const { return Hit; }
};

}  // namespace engine
