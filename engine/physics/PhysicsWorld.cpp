#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : scene(std::make_unique<PhysicsScene>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() { return Engine::Get().GetSystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() { return Engine::Exists() ? Engine::Get().FindSystem<PhysicsWorld>() : nullptr; }

void PhysicsWorld::FixedStep(float seconds) { scene->Step(seconds); }

RaycastHit PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask) {
  return scene->Raycast(origin, direction, maxDistance, layerMask);
}

glm::vec3 PhysicsWorld::Gravity() const { return scene->Gravity; }

void PhysicsWorld::SetGravity(glm::vec3 metresPerSecondSquared) {
  scene->Gravity = metresPerSecondSquared;
  scene->World.setGravity(ToBullet(metresPerSecondSquared));
  scene->ApplyAllSettings();
}

int PhysicsWorld::SolverIterations() const { return scene->World.getSolverInfo().m_numIterations; }

void PhysicsWorld::SetSolverIterations(int count) { scene->World.getSolverInfo().m_numIterations = std::max(1, count); }

long PhysicsWorld::StepCount() const { return scene->Steps; }

void PhysicsWorld::Add(Rigidbody& body) { scene->Add(body); }
void PhysicsWorld::Remove(Rigidbody& body) { scene->Remove(body); }
void PhysicsWorld::Add(Collider& collider) { scene->Add(collider); }
void PhysicsWorld::Remove(Collider& collider) { scene->Remove(collider); }
void PhysicsWorld::Add(WheelCollider& wheel) { scene->Add(wheel); }
void PhysicsWorld::Remove(WheelCollider& wheel) { scene->Remove(wheel); }
void PhysicsWorld::Add(HingeJoint& joint) { scene->Add(joint); }
void PhysicsWorld::Remove(HingeJoint& joint) { scene->Remove(joint); }
void PhysicsWorld::Changed(Rigidbody& body) { scene->Changed(body); }
void PhysicsWorld::Changed(Collider& collider) { scene->Changed(collider); }
void PhysicsWorld::Changed(HingeJoint& joint) { scene->Changed(joint); }

}  // namespace engine
