// The hinge joints of the world: which are registered, and the Bullet constraint each one is
// joined by. A joint whose bodies are rebuilt or leave comes apart and is joined again, where
// the bodies then stand, at the next rebuild. Internal to the physics folder.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/JointState.h"

namespace engine {

class BulletWorld;
class HingeJoint;
class PhysicsBody;

class JointManager {
 public:
  explicit JointManager(BulletWorld& world) : world(world) {}
  ~JointManager();
  JointManager(const JointManager&) = delete;
  JointManager& operator=(const JointManager&) = delete;

  void Add(HingeJoint& joint);
  void Remove(HingeJoint& joint);
  void Changed(HingeJoint& joint);

  // A joint came apart or was registered or changed since the last rebuild.
  bool Dirty() const { return dirty; }
  // Joins every joint that is apart and can be joined now; clears Dirty.
  void Rebuild();
  void ClearDirty() { dirty = false; }
  // Takes apart every joint of `body`, which is being rebuilt or leaves.
  void DetachFrom(const PhysicsBody& body);
  // What hangs on a body that was moved by hand must not stay asleep.
  void WakeJointed(const PhysicsBody& body);
  // The Bullet bodies joined to `body`.
  std::vector<const btCollisionObject*> JointedTo(const PhysicsBody& body) const;

 private:
  void Join(JointState& joint);
  void TakeApart(JointState& joint);

  BulletWorld& world;
  std::vector<std::unique_ptr<JointState>> joints;  // in the order they were registered
  bool dirty = false;
};

}  // namespace engine
