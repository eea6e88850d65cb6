/*
 * Drives the physics simulation by coordinating the managers that share one Bullet world. A fixed
 * step first brings pending registrations and moved transforms into Bullet, then steps, writes
 * poses back and delivers contacts. Raycasts run the same preparation, so they can trigger a
 * rebuild between steps. A clock of simulated time, kept beside game time, yields the fraction
 * used to interpolate between steps.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BodyManager.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/JointManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleManager.h"

namespace engine {

namespace {

constexpr float LONGEST_RAY = 100000.0f;

// The nearest collider on a layer of the mask; triggers and colliders that have left are
// passed through.
class LayerRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  LayerRay(const btVector3& from, const btVector3& to, uint32_t mask)
      : ClosestRayResultCallback(from, to), mask(mask) {}

  // Replaces Bullet's own group and mask test, so layers are not checked until a hit arrives in
  // addSingleResult.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & BodyGroup::TRIGGER) == 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    auto* body = static_cast<PhysicsBody*>(result.m_collisionObject->getUserPointer());
    // For a convex child of a compound shape, Bullet reports the child's index in m_triangleIndex;
    // without shape info the index is 0.
    int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
    Collider* hit = body ? body->ColliderAt(index) : nullptr;
    // Returning the current fraction unchanged rejects the hit without shortening the ray, so
    // colliders behind it can still be found.
    if (!hit || !hit->IsAlive()) return m_closestHitFraction;
    int layer = hit->GetGameObject().Layer();
    // The range check comes before the shift, which is undefined for a negative or too large
    // count. Layer 3 tests bit value 8.
    if (layer < 0 || layer >= Layers::COUNT || (mask & (1u << layer)) == 0) return m_closestHitFraction;
    HitCollider = hit;
    HitBody = body;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }

  Collider* HitCollider = nullptr;
  PhysicsBody* HitBody = nullptr;

 private:
  uint32_t mask;
};

}  // namespace

// Members initialise in the order the class declares them, so bullet, joints and vehicles must be
// declared before bodies, whose manager is built from all three.
PhysicsWorld::PhysicsWorld()
    : bullet(std::make_unique<BulletWorld>()),
      joints(std::make_unique<JointManager>(*bullet)),
      vehicles(std::make_unique<VehicleManager>(*bullet)),
      bodies(std::make_unique<BodyManager>(*bullet, *joints, *vehicles)),
      contacts(std::make_unique<ContactTracker>()),
      dispatcher(std::make_unique<ContactDispatcher>()) {}

// Bullet constraints refer to their rigid bodies, so joints go before bodies; the Bullet world
// goes last because all three managers were built on it.
PhysicsWorld::~PhysicsWorld() {
  contacts.reset();
  joints.reset();
  vehicles.reset();
  bodies.reset();
  bullet.reset();
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Get().GetSystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() { return Engine::Exists() ? Engine::Get().FindSystem<PhysicsWorld>() : nullptr; }

void PhysicsWorld::FixedStep(float seconds) {
  if (!clockSet) {
    simulatedTime = Time::GameTime();
    clockSet = true;
  }
  Prepare();
  // Must come after Prepare and before the step, to capture the poses the step starts from.
  bodies->RememberPoses();
  bullet->Step(seconds);
  bodies->WriteBack();
  // Contacts go out after the write-back, so receivers run with this step's poses already on the
  // objects.
  dispatcher->Deliver(contacts->Gather(*bullet));
  simulatedTime += seconds;
}

void PhysicsWorld::Prepare() {
  // Moved poses first, so that joints rebuilt below are framed where the bodies are now.
  bodies->SyncAll();
  // One dirty manager rebuilds all three, and the second sync then covers the bodies just rebuilt.
  if (bodies->Dirty() || joints->Dirty() || vehicles->Dirty()) {
    Rebuild();
    bodies->SyncAll();
  }
  vehicles->UpdateHardpoints();
}

void PhysicsWorld::Rebuild() {
  // Cleared first: taking a joint apart on the way marks the world for another pass.
  bodies->ClearDirty();
  joints->ClearDirty();
  vehicles->ClearDirty();
  // Joints connect bodies, so bodies are rebuilt first; vehicles come last because they take the
  // joint manager as input.
  bodies->Rebuild();
  joints->Rebuild();
  vehicles->Rebuild(*joints);
}

void PhysicsWorld::Render() {
  // After a frame's last step game time is less than one step ahead; a world created in the
  // middle of a frame, or a frame cut short, can leave the clock outside that.
  double ahead = Time::GameTime() - simulatedTime;
  // With a step of 0.02, being 0.05 ahead is cut to 0.02, and being behind moves the clock to game
  // time.
  if (ahead < 0.0 || ahead > Time::FIXED_STEP) simulatedTime = Time::GameTime() - std::clamp(ahead, 0.0, double(Time::FIXED_STEP));
}

// Gives 1 before the first step. With a step of 0.02, game time 1.25 and simulated time 1.235 give
// 0.75.
float PhysicsWorld::InterpolationFactor() const {
  if (!clockSet) return 1.0f;
  return static_cast<float>(std::clamp((Time::GameTime() - simulatedTime) / Time::FIXED_STEP, 0.0, 1.0));
}

RaycastHit PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask) {
  float length = glm::length(direction);
  // The negated comparisons also turn away NaN, which would pass a plain "less than" check.
  if (!(length > 1e-9f) || !(maxDistance > 0.0f)) return {};
  Prepare();
  // Keeps the ray's end point finite when the caller passes an infinite distance.
  float reach = std::min(maxDistance, LONGEST_RAY);
  btVector3 from = ToBullet(origin);
  btVector3 to = ToBullet(origin + direction / length * reach);
  LayerRay ray(from, to, layerMask);
  bullet->RayTest(from, to, ray);
  if (!ray.hasHit() || !ray.HitCollider) return {};
  RaycastHit hit;
  hit.Hit = true;
  hit.Point = ToGlm(ray.m_hitPointWorld);
  hit.Normal = glm::normalize(ToGlm(ray.m_hitNormalWorld));
  // The direction was normalised, so the fraction scales directly to distance: 0.2 of a reach of
  // 50 is 10.
  hit.Distance = ray.m_closestHitFraction * reach;
  hit.HitCollider = Ref<Collider>(ray.HitCollider);
  hit.HitRigidbody = Ref<Rigidbody>(ray.HitBody->Attached);
  return hit;
}

glm::vec3 PhysicsWorld::Gravity() const { return bullet->Gravity(); }

void PhysicsWorld::SetGravity(glm::vec3 metresPerSecondSquared) {
  bullet->SetGravity(metresPerSecondSquared);
  // Bullet stores gravity in each rigid body too, so the bodies need their settings applied again.
  bodies->ApplyAllSettings();
}

int PhysicsWorld::SolverIterations() const { return bullet->SolverIterations(); }

void PhysicsWorld::SetSolverIterations(int count) { bullet->SetSolverIterations(count); }

long PhysicsWorld::StepCount() const { return bullet->StepCount(); }

void PhysicsWorld::Add(Rigidbody& body) { bodies->Add(body); }
void PhysicsWorld::Remove(Rigidbody& body) { bodies->Remove(body); }
void PhysicsWorld::Add(Collider& collider) { bodies->Add(collider); }

void PhysicsWorld::Remove(Collider& collider) {
  bodies->Remove(collider);
  // The tracker is told as well, so that it does not keep a pointer to a collider that has left.
  contacts->Forget(&collider);
}

void PhysicsWorld::Add(WheelCollider& wheel) { vehicles->Add(wheel); }
void PhysicsWorld::Remove(WheelCollider& wheel) { vehicles->Remove(wheel); }
void PhysicsWorld::Add(HingeJoint& joint) { joints->Add(joint); }
void PhysicsWorld::Remove(HingeJoint& joint) { joints->Remove(joint); }
void PhysicsWorld::Changed(Rigidbody& body) { bodies->Changed(body); }
void PhysicsWorld::Changed(Collider& collider) { bodies->Changed(collider); }
void PhysicsWorld::Changed(HingeJoint& joint) { joints->Changed(joint); }

}  // namespace engine
