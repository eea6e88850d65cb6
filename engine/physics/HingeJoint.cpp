/*
 * Holds a hinge's settings and reports changes to the physics world, which owns the constraint
 * built from them.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/JointState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The link `state` is left out on purpose: it belongs to the original's registration, and the copy
// gets its own when it is enabled.
HingeJoint::HingeJoint(const HingeJoint& other)
    : Behaviour(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      connectedAnchor(other.connectedAnchor),
      axis(other.axis),
      useLimits(other.useLimits),
      limits(other.limits) {}

HingeJoint::~HingeJoint() {
  if (auto* world = PhysicsWorld::Find()) world->Remove(*this);
}

void HingeJoint::OnEnable() { PhysicsWorld::Current().Add(*this); }

void HingeJoint::OnDisable() {
  if (auto* world = PhysicsWorld::Find()) world->Remove(*this);
}

void HingeJoint::SetConnectedBody(Ref<Rigidbody> body) {
  connectedBody = std::move(body);
  Changed();
}

void HingeJoint::SetAnchor(glm::vec3 local) {
  anchor = local;
  Changed();
}

void HingeJoint::SetConnectedAnchor(glm::vec3 local) {
  connectedAnchor = local;
  Changed();
}

void HingeJoint::SetAxis(glm::vec3 local) {
  axis = local;
  Changed();
}

void HingeJoint::SetUseLimits(bool value) {
  useLimits = value;
  Changed();
}

void HingeJoint::SetLimits(JointLimits value) {
  limits = value;
  Changed();
}

// Reads 0 while the hinge is apart, which includes the time between a setter call and the next
// rebuild.
float HingeJoint::Angle() const {
  JointState* s = state.Get();
  return s && s->Constraint ? glm::degrees(s->Constraint->getHingeAngle()) : 0.0f;
}

// Without a registration the new value is only stored; it is read when the joint is joined.
void HingeJoint::Changed() {
  if (!state) return;
  if (auto* world = PhysicsWorld::Find()) world->Changed(*this);
}

}  // namespace engine
