/*
 * Registers a collider with the physics world while it is enabled and reports changes to its shape
 * or surface, which the world picks up at its next rebuild.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The world link is left out, so a copy does not share the original's body.
Collider::Collider(const Collider& other)
    : Behaviour(other),
      trigger(other.trigger),
      center(other.center),
      friction(other.friction),
      bounciness(other.bounciness) {}

Collider::~Collider() {
  // The world holds plain pointers to colliders, so this one must leave before its memory goes.
  if (auto* world = PhysicsWorld::Find()) world->Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Collider::OnDisable() {
  if (auto* world = PhysicsWorld::Find()) world->Remove(*this);
}

void Collider::SetIsTrigger(bool value) {
  if (trigger == value) return;
  trigger = value;
  ShapeChanged();
}

Ref<Rigidbody> Collider::AttachedRigidbody() const {
  // A mesh stands alone, even below a rigid body.
  if (Describe().Type == ColliderShape::Kind::Mesh) return {};
  // Disabled bodies are passed over, so an active one further up can still own it.
  for (Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* body = t->GetGameObject().FindComponent<Rigidbody>([](Rigidbody& b) { return b.IsActiveAndEnabled(); }))
      return Ref<Rigidbody>(body);
  return {};
}

void Collider::SetCenter(glm::vec3 local) {
  center = local;
  ShapeChanged();
}

void Collider::SetFriction(float value) {
  friction = std::max(value, 0.0f);
  ShapeChanged();
}

void Collider::SetBounciness(float value) {
  bounciness = std::clamp(value, 0.0f, 1.0f);
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (auto* world = PhysicsWorld::Find()) world->Changed(*this);
}

}  // namespace engine
