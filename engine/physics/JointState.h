// What the physics world keeps of one hinge joint. Internal to the physics folder.
#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine {

class HingeJoint;
class PhysicsBody;

class JointState {
 public:
  explicit JointState(HingeJoint& joint) : Joint(&joint) {}

  HingeJoint* Joint;
  std::unique_ptr<btHingeConstraint> Constraint;  // null while not joined
  PhysicsBody* A = nullptr;  // the joint's own body
  PhysicsBody* B = nullptr;  // the connected body; nullptr for the world
  bool Dirty = true;
};

}  // namespace engine
