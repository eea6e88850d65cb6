// Base of every collider. A collider belongs to the nearest rigid body on its object or above
// it; without one it is static geometry that still follows its transform (moved by game code
// or a spline follower, it pushes bodies and enters triggers). A trigger has no physical
// response and reports the colliders that enter it.
//
// The object's scale, and where a collider sits on its body, are read when the collider joins
// the world or its shape changes (a setter, re-enabling it), not on every step.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/WorldLink.h"

namespace engine {

class PhysicsBody;
class Rigidbody;

class Collider : public Behaviour {
 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  bool IsTrigger() const { return trigger; }
  void SetIsTrigger(bool value);
  // The body this collider is part of, or none for static geometry.
  Ref<Rigidbody> AttachedRigidbody() const;
  // Offset of the shape in the object's local frame.
  glm::vec3 Center() const { return center; }
  void SetCenter(glm::vec3 local);
  // Surface: friction coefficient and bounciness (0..1).
  float Friction() const { return friction; }
  void SetFriction(float value);
  float Bounciness() const { return bounciness; }
  void SetBounciness(float value);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape changed: the world rebuilds it before the next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class BodyManager;
  friend class ContactDispatcher;
  virtual ColliderShape Describe() const = 0;

  bool trigger = false;
  glm::vec3 center{0.0f};
  float friction = 0.6f;
  float bounciness = 0.0f;
  WorldLink<PhysicsBody> body;  // the world object holding this collider
};

}  // namespace engine
