// What a behaviour receives when one of its object's colliders starts touching another one.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

struct Collision {
  // The receiving side's own collider.
  Ref<Collider> ThisCollider;
  // The collider touched, and the rigid body it belongs to (none for static geometry).
  Ref<Collider> OtherCollider;
  Ref<Rigidbody> OtherRigidbody;
  // "The other object": the owner of the other collider's rigid body, or the other
  // collider's own object when it has none.
  Ref<GameObject> OtherObject;
  // World space; the normal points from the other collider towards this one.
  glm::vec3 Point{0.0f};
  glm::vec3 Normal{0.0f, 1.0f, 0.0f};
  // Velocity of the other side minus this side's, at the contact point.
  glm::vec3 RelativeVelocity{0.0f};
};

}  // namespace engine
