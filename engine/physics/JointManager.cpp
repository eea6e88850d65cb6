/*
 * Keeps one JointState for each registered hinge and turns it into a Bullet constraint. Add,
 * Changed and DetachFrom only mark work to do; Rebuild then calls Join on what is apart. TakeApart
 * is the single way a constraint ends, so Bullet's world and the A and B pointers stay in step.
 */
#include "engine/physics/JointManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyManager.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

JointManager::~JointManager() {
  for (auto& joint : joints) {
    TakeApart(*joint);
    // The component may outlive the manager, so its link must not keep pointing at the freed
    // state.
    joint->Joint->state.Set(nullptr);
  }
}

void JointManager::Add(HingeJoint& joint) {
  if (!joint.state) {
    joints.push_back(std::make_unique<JointState>(joint));
    joint.state.Set(joints.back().get());
  }
  dirty = true;
}

// The link is cleared before the state is freed. Removing a joint twice does nothing, as the
// second call finds no state.
void JointManager::Remove(HingeJoint& joint) {
  JointState* state = joint.state.Get();
  if (!state) return;
  TakeApart(*state);
  joint.state.Set(nullptr);
  std::erase_if(joints, [state](auto& j) { return j.get() == state; });
}

void JointManager::Changed(HingeJoint& joint) {
  if (JointState* state = joint.state.Get()) {
    TakeApart(*state);
    state->Dirty = true;
  }
  dirty = true;
}

// A joint that could not be joined is no longer Dirty but still has no constraint, so it is tried
// again at each rebuild until its bodies are in the world.
void JointManager::Rebuild() {
  for (auto& joint : joints)
    if (joint->Dirty || !joint->Constraint) Join(*joint);
}

// Must run while the Bullet body still exists, because the constraint refers to it.
void JointManager::DetachFrom(const PhysicsBody& body) {
  for (auto& joint : joints)
    if (joint->A == &body || joint->B == &body) {
      TakeApart(*joint);
      joint->Dirty = true;
      dirty = true;
    }
}

void JointManager::WakeJointed(const PhysicsBody& body) {
  for (auto& joint : joints)
    if (joint->Constraint && (joint->A == &body || joint->B == &body)) {
      joint->Constraint->getRigidBodyA().activate(true);
      joint->Constraint->getRigidBodyB().activate(true);
    }
}

std::vector<const btCollisionObject*> JointManager::JointedTo(const PhysicsBody& body) const {
  std::vector<const btCollisionObject*> jointed;
  for (auto& joint : joints) {
    if (!joint->Constraint) continue;
    // B is null for a hinge to the world, which has no partner to list; A is set whenever there is
    // a constraint.
    if (joint->A == &body && joint->B) jointed.push_back(joint->B->BulletBody());
    if (joint->B == &body) jointed.push_back(joint->A->BulletBody());
  }
  return jointed;
}

void JointManager::TakeApart(JointState& joint) {
  if (joint.Constraint) {
    // Bullet's world keeps a plain pointer to the constraint, so it is taken out there before it
    // is freed.
    world.Remove(*joint.Constraint);
    // What hung on the joint must not stay asleep in mid-air.
    joint.Constraint->getRigidBodyA().activate(true);
    joint.Constraint->getRigidBodyB().activate(true);
  }
  joint.Constraint.reset();
  joint.A = joint.B = nullptr;
}

void JointManager::Join(JointState& state) {
  TakeApart(state);
  state.Dirty = false;
  HingeJoint& joint = *state.Joint;
  Rigidbody* own = BodyManager::OwnerOf(joint);
  // Only a rigid body on the hinge's own object will do, not one found on a parent.
  if (!own || &own->GetGameObject() != &joint.GetGameObject() || !own->body->InWorld) return;
  Rigidbody* other = joint.connectedBody.GetIfAlive();
  PhysicsBody* otherBody = other ? other->body.Get() : nullptr;
  // A connected body that is not in the world yet leaves the hinge apart; going on would fix it to
  // the world instead.
  if (other && (!otherBody || !otherBody->InWorld)) return;
  if (otherBody == own->body.Get()) {
    Log::Warning("The hinge of " + joint.Name() + " is connected to its own body and joins nothing", &joint);
    return;
  }
  Transform& t = joint.GetTransform();
  glm::vec3 axis = t.TransformDirection(joint.axis);
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  // Both frames coincide in the world now, so the hinge angle is 0 where the bodies stand.
  btQuaternion frame = ToBullet(LookRotation(axis, glm::vec3(0, 1, 0)));
  glm::vec3 anchor = t.TransformPoint(joint.anchor);
  glm::vec3 connected = other ? other->GetTransform().TransformPoint(joint.connectedAnchor) : joint.connectedAnchor;
  btRigidBody& a = *own->body->BulletBody();
  btRigidBody& b = otherBody ? *otherBody->BulletBody() : btTypedConstraint::getFixedBody();
  // Bullet wants the frames relative to each body's centre of mass. With no rotation, a centre at
  // x = 1 and an anchor at x = 3 give a frame origin of x = 2.
  btTransform inA = a.getWorldTransform().inverse() * btTransform(frame, ToBullet(anchor));
  btTransform inB = b.getWorldTransform().inverse() * btTransform(frame, ToBullet(connected));
  state.Constraint = std::make_unique<btHingeConstraint>(a, b, inA, inB, false);
  if (joint.useLimits)
    state.Constraint->setLimit(glm::radians(joint.limits.Min), glm::radians(std::max(joint.limits.Min, joint.limits.Max)));
  world.Add(*state.Constraint);
  a.activate(true);
  b.activate(true);
  state.A = own->body.Get();
  state.B = otherBody;
}

}  // namespace engine
