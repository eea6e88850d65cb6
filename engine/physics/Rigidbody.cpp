/*
 * Carries a rigid body's settings, velocities and forces over to its Bullet body. Live decides the
 * path: while the body is in the world, calls reach Bullet or the BodyManager at once; otherwise
 * settings and velocities wait in the fields and forces are dropped. A change of kinematic state
 * or centre of mass goes through PhysicsWorld::Changed instead. Poses are read from the object's
 * transform. Enabling registers the body with the world, and disabling or destroying it takes it
 * out.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/BodyManager.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Bullet treats a mass of zero as static, so SetMass(0) stores 0.0001 instead and the body can
// still be moved by forces.
constexpr float MIN_MASS = 1e-4f;

// The Bullet body, when the rigid body is in the world.
btRigidBody* Live(const WorldLink<PhysicsBody>& link) {
  PhysicsBody* body = link.Get();
  return body && body->InWorld ? body->BulletBody() : nullptr;
}

}  // namespace

// The link to the Bullet body and the pending velocities are left out, so a copy starts at rest
// and registers for itself in OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      kinematic(other.kinematic),
      customCenterOfMass(other.customCenterOfMass),
      centerOfMass(other.centerOfMass) {}

// Uses Find because Current would create a world on demand, even while the engine is being torn
// down.
Rigidbody::~Rigidbody() {
  if (auto* world = PhysicsWorld::Find()) world->Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Rigidbody::OnDisable() {
  if (auto* world = PhysicsWorld::Find()) world->Remove(*this);
}

void Rigidbody::SetMass(float kilograms) {
  mass = std::max(kilograms, MIN_MASS);
  if (Live(body)) PhysicsWorld::Current().Bodies().ApplyMass(*body.Get());
}

void Rigidbody::SetDrag(float value) {
  drag = std::max(value, 0.0f);
  if (Live(body)) PhysicsWorld::Current().Bodies().ApplySettings(*body.Get());
}

void Rigidbody::SetAngularDrag(float value) {
  angularDrag = std::max(value, 0.0f);
  if (Live(body)) PhysicsWorld::Current().Bodies().ApplySettings(*body.Get());
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity = value;
  if (btRigidBody* b = Live(body)) {
    PhysicsWorld::Current().Bodies().ApplySettings(*body.Get());
    // A sleeping body would otherwise stay where it is despite the new setting.
    b->activate(true);
  }
}

void Rigidbody::SetIsKinematic(bool value) {
  if (kinematic == value) return;
  kinematic = value;
  // The pending velocities are cleared as well as Bullet's own, so no speed from before the switch
  // comes back later.
  pendingVelocity = pendingAngularVelocity = glm::vec3(0.0f);
  if (btRigidBody* b = Live(body)) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (auto* world = PhysicsWorld::Find()) world->Changed(*this);
}

glm::vec3 Rigidbody::Velocity() const {
  btRigidBody* b = Live(body);
  return b ? ToGlm(b->getLinearVelocity()) : pendingVelocity;
}

void Rigidbody::SetVelocity(glm::vec3 value) {
  if (kinematic) return;
  if (btRigidBody* b = Live(body)) {
    b->setLinearVelocity(ToBullet(value));
    b->activate(true);
  } else {
    pendingVelocity = value;
  }
}

glm::vec3 Rigidbody::AngularVelocity() const {
  btRigidBody* b = Live(body);
  return b ? ToGlm(b->getAngularVelocity()) : pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
  if (kinematic) return;
  if (btRigidBody* b = Live(body)) {
    b->setAngularVelocity(ToBullet(value));
    b->activate(true);
  } else {
    pendingAngularVelocity = value;
  }
}

// The centre's velocity plus the turning part: spinning at (0, 2, 0), a point 3 m along x from the
// centre of mass gains (0, 0, -6).
glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
  return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

glm::vec3 Rigidbody::CenterOfMass() const {
  // In the world this is the offset the body really uses, which covers a centre derived from its
  // colliders. Outside it, an unset centre reads as the object's origin.
  if (PhysicsBody* b = body.Get(); b && b->InWorld) return b->Offset;
  return customCenterOfMass ? centerOfMass : glm::vec3(0.0f);
}

void Rigidbody::SetCenterOfMass(glm::vec3 local) {
  customCenterOfMass = true;
  centerOfMass = local;
  if (auto* world = PhysicsWorld::Find()) world->Changed(*this);
}

void Rigidbody::ResetCenterOfMass() {
  customCenterOfMass = false;
  if (auto* world = PhysicsWorld::Find()) world->Changed(*this);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const { return Position() + Rotation() * CenterOfMass(); }

glm::vec3 Rigidbody::Position() const { return GetTransform().Position(); }

glm::quat Rigidbody::Rotation() const { return GetTransform().Rotation(); }

glm::vec3 Rigidbody::InterpolatedPosition() const {
  PhysicsBody* b = body.Get();
  auto* world = PhysicsWorld::Find();
  // A position that differs from the last synced one was set since then, so it is returned as it
  // is, not blended. Otherwise a previous x of 1 and a synced x of 2 give 1.25 at factor 0.25.
  if (!b || !b->InWorld || b->Kind != BodyKind::Dynamic || !world || Position() != b->SyncedPosition) return Position();
  return glm::mix(b->PreviousPosition, b->SyncedPosition, world->InterpolationFactor());
}

glm::quat Rigidbody::InterpolatedRotation() const {
  PhysicsBody* b = body.Get();
  auto* world = PhysicsWorld::Find();
  // Tested apart from the position, so turning the object from game code stops only the blending
  // of its rotation.
  if (!b || !b->InWorld || b->Kind != BodyKind::Dynamic || !world || Rotation() != b->SyncedRotation) return Rotation();
  return glm::slerp(b->PreviousRotation, b->SyncedRotation, world->InterpolationFactor());
}

void Rigidbody::MovePosition(glm::vec3 world) {
  GetTransform().SetPosition(world);
  if (Live(body)) PhysicsWorld::Current().Bodies().Sync(*body.Get());
}

void Rigidbody::MoveRotation(glm::quat world) {
  GetTransform().SetRotation(world);
  if (Live(body)) PhysicsWorld::Current().Bodies().Sync(*body.Get());
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  btRigidBody* b = Live(body);
  if (!b || kinematic) return;
  b->activate(true);
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(ToBullet(force)); break;
    // Bullet divides by the mass, so multiplying first cancels it: an acceleration of 2 on 10 kg
    // goes in as 20 N.
    case ForceMode::Acceleration: b->applyCentralForce(ToBullet(force * mass)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(ToBullet(force)); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(ToBullet(force * mass)); break;
  }
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  btRigidBody* b = Live(body);
  if (!b || kinematic) return;
  b->activate(true);
  btVector3 lever = ToBullet(worldPoint) - b->getCenterOfMassPosition();
  // Only the mass is cancelled here; how fast the body turns still depends on its inertia.
  bool scaled = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  btVector3 f = ToBullet(scaled ? force * mass : force);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b->applyForce(f, lever);
  else b->applyImpulse(f, lever);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  btRigidBody* b = Live(body);
  if (!b || kinematic) return;
  b->activate(true);
  btVector3 t = ToBullet(torque);
  // Acceleration and velocity change ignore the inertia: scale by it.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) t = b->getInvInertiaTensorWorld().inverse() * t;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b->applyTorque(t);
  else b->applyTorqueImpulse(t);
}

}  // namespace engine
