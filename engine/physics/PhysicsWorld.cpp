#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : scene(std::make_unique<PhysicsScene>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() { return Engine::Get().GetSystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() { return Engine::Exists() ? Engine::Get().FindSystem<PhysicsWorld>() : nullptr; }

void PhysicsWorld::FixedStep(float seconds) {
  if (!clockSet) {
    simulatedTime = Time::GameTime();
    clockSet = true;
  }
  scene->Step(seconds);
  simulatedTime += seconds;
}

void PhysicsWorld::Render() {
  // After a frame's last step game time is less than one step ahead; a world created in the
  // middle of a frame, or a frame cut short, can leave the clock outside that.
  double ahead = Time::GameTime() - simulatedTime;
  if (ahead < 0.0 || ahead > Time::FIXED_STEP) simulatedTime = Time::GameTime() - std::clamp(ahead, 0.0, double(Time::FIXED_STEP));
}

float PhysicsWorld::InterpolationFactor() const {
  if (!clockSet) return 1.0f;
  return static_cast<float>(std::clamp((Time::GameTime() - simulatedTime) / Time::FIXED_STEP, 0.0, 1.0));
}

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
