// The Bullet dynamics world and what it is made of (collision configuration, dispatcher,
// broadphase, solver), behind the few operations the rest of the physics folder needs.
// Internal to the physics folder.
#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/RestingPairDispatcher.h"

namespace engine {

class StepListener;

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // One simulation step of exactly `seconds`; the step listeners run at its start.
  void Step(float seconds);
  // Simulated steps so far.
  long StepCount() const { return steps; }

  glm::vec3 Gravity() const { return gravity; }
  void SetGravity(glm::vec3 metresPerSecondSquared);
  int SolverIterations() const;
  void SetSolverIterations(int count);

  void Add(btRigidBody& body, int group, int mask);
  void Remove(btRigidBody& body);
  // Bodies joined by a constraint do not collide with each other.
  void Add(btTypedConstraint& constraint);
  void Remove(btTypedConstraint& constraint);
  // Listeners run in the order they were added.
  void AddStepListener(StepListener& listener);
  void RemoveStepListener(StepListener& listener);

  // Bounds of one object again after it was moved by hand; the rest keep theirs until they move.
  void UpdateBounds(btCollisionObject& object);
  void RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) const;
  // Wakes everything touching `object`: what rests on something that leaves must not sleep on.
  void WakeNeighbours(const btCollisionObject& object);
  // The contact manifolds of the last step, in Bullet's order.
  int ManifoldCount() const { return dispatcher.getNumManifolds(); }
  const btPersistentManifold& Manifold(int index) const { return *dispatcher.getManifoldByIndexInternal(index); }

 private:
  static void BeforeTick(btDynamicsWorld* world, btScalar step);
  static btDefaultCollisionConstructionInfo PoolSizes();

  btDefaultCollisionConfiguration configuration{PoolSizes()};
  RestingPairDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<StepListener*> listeners;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  long steps = 0;
};

}  // namespace engine
