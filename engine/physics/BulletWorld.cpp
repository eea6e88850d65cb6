#include "engine/physics/BulletWorld.h"

#include <algorithm>

#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/StepListener.h"

namespace engine {

namespace {

// At the library's load, before any of Bullet's allocations: a block goes back to the
// allocator that made it.
[[maybe_unused]] const bool bulletAllocatorInstalled = (BulletAllocator::Install(), true);

// The fewest that keep the hitch and the cargo as the game is tuned: at 10 the autopilot no
// longer gets past a rising wall, at 12 the level table loses up to 6 s, at 15 it holds
// within 0.1 s of 20 in every cell (PhysicsBench: 20% cheaper a step than 20).
constexpr int SOLVER_ITERATIONS = 15;
// Contact manifolds and collision algorithms kept in Bullet's pools. A whole level at its
// busiest (car, trailer, cargo on the bed, an obstacle hit) holds under 40 of each; Bullet's
// default of 4,096 apiece reserves 4 MB. Past the pool Bullet takes more from the heap, so a
// busier scene costs allocations, never contacts.
constexpr int POOLED_CONTACTS = 256;

// Surfaces combine by the mean of their values, not Bullet's product, so two surfaces of 0.6
// grip like 0.6.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

}  // namespace

btDefaultCollisionConstructionInfo BulletWorld::PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = POOLED_CONTACTS;
  info.m_defaultMaxCollisionAlgorithmPoolSize = POOLED_CONTACTS;
  return info;
}

BulletWorld::BulletWorld() {
  gCalculateCombinedFrictionCallback = &MeanFriction;
  gCalculateCombinedRestitutionCallback = &MeanRestitution;
  world.setGravity(ToBullet(gravity));
  world.getSolverInfo().m_numIterations = SOLVER_ITERATIONS;
  // Static geometry only moves when synced; its bounds are updated then.
  world.setForceUpdateAllAabbs(false);
  world.setInternalTickCallback(&BulletWorld::BeforeTick, this, true);
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::BeforeTick(btDynamicsWorld* world, btScalar step) {
  auto* self = static_cast<BulletWorld*>(world->getWorldUserInfo());
  for (StepListener* listener : self->listeners) listener->BeforeStep(*self, step);
}

void BulletWorld::Step(float seconds) {
  world.stepSimulation(seconds, 0, seconds);
  ++steps;
}

void BulletWorld::SetGravity(glm::vec3 metresPerSecondSquared) {
  gravity = metresPerSecondSquared;
  world.setGravity(ToBullet(gravity));
}

int BulletWorld::SolverIterations() const { return world.getSolverInfo().m_numIterations; }

void BulletWorld::SetSolverIterations(int count) { world.getSolverInfo().m_numIterations = std::max(1, count); }

void BulletWorld::Add(btRigidBody& body, int group, int mask) { world.addRigidBody(&body, group, mask); }

void BulletWorld::Remove(btRigidBody& body) { world.removeRigidBody(&body); }

void BulletWorld::Add(btTypedConstraint& constraint) { world.addConstraint(&constraint, true); }

void BulletWorld::Remove(btTypedConstraint& constraint) { world.removeConstraint(&constraint); }

void BulletWorld::AddStepListener(StepListener& listener) { listeners.push_back(&listener); }

void BulletWorld::RemoveStepListener(StepListener& listener) { std::erase(listeners, &listener); }

void BulletWorld::UpdateBounds(btCollisionObject& object) { world.updateSingleAabb(&object); }

void BulletWorld::RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) const {
  world.rayTest(from, to, result);
}

void BulletWorld::WakeNeighbours(const btCollisionObject& object) {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getBody0() == &object) const_cast<btCollisionObject*>(m->getBody1())->activate(true);
    if (m->getBody1() == &object) const_cast<btCollisionObject*>(m->getBody0())->activate(true);
  }
}

}  // namespace engine
