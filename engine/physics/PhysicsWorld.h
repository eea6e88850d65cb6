// The physics world on Bullet, stepped once per fixed step after every FixedUpdate: it
// brings moved transforms and changed colliders into the simulation, steps it by exactly the
// fixed step, writes the bodies' poses back and then sends the contact and trigger
// notifications of pairs that started touching, in the order the simulation found them.
//
// Notifications go to every active, enabled behaviour of the receiving collider's object and,
// when that collider is part of a rigid body on another object (a compound), of the body's
// object too. A collision reaches both sides. A trigger entry reaches the trigger's side with
// the entering collider and the entering side with the trigger. Each pair is reported once
// until it stops touching.
//
// The world itself only orders the work of its parts, the way a frame orders its systems:
// BulletWorld (the simulation), BodyManager (bodies and their shapes), JointManager (hinges),
// VehicleManager (wheels, run as a step listener), ContactTracker and ContactDispatcher (which
// pairs started touching, and who hears of it).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BodyManager;
class BulletWorld;
class Collider;
class ContactDispatcher;
class ContactTracker;
class HingeJoint;
class JointManager;
class Rigidbody;
class VehicleManager;
class WheelCollider;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr SystemOrder ORDER = SystemOrder::Physics;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The running engine's world, created on first use.
  static PhysicsWorld& Current();
  // The running engine's world if it exists; nullptr during and after the engine's teardown.
  static PhysicsWorld* Find();

  void FixedStep(float seconds) override;
  // Keeps the share of a step that game time is ahead of the simulation in line.
  void Render() override;

  // The nearest non-trigger collider on a layer of `layerMask` along the ray, within
  // `maxDistance` metres, as the colliders' transforms stand now. `direction` need not be unit
  // length; a zero direction hits nothing.
  RaycastHit Raycast(glm::vec3 origin, glm::vec3 direction,
                     float maxDistance = std::numeric_limits<float>::infinity(),
                     uint32_t layerMask = Layers::DEFAULT_RAYCAST);

  glm::vec3 Gravity() const;
  void SetGravity(glm::vec3 metresPerSecondSquared);
  // Constraint solver iterations per step (default 15; hinges with heavy loads want more).
  int SolverIterations() const;
  void SetSolverIterations(int count);
  // Simulated steps so far.
  long StepCount() const;
  // How far game time has run past the last step, as a share of a step (0..1): where drawing
  // and cameras stand between the pose before the last step and the pose after it.
  float InterpolationFactor() const;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class WheelCollider;
  friend class HingeJoint;
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);
  void Add(HingeJoint& joint);
  void Remove(HingeJoint& joint);
  // A registered component's settings changed in a way that needs a rebuild.
  void Changed(Rigidbody& body);
  void Changed(Collider& collider);
  void Changed(HingeJoint& joint);
  BodyManager& Bodies() { return *bodies; }
  // Brings registration changes and moved transforms into Bullet.
  void Prepare();
  void Rebuild();

  // Declared in the order they depend on each other; the destructor takes joints and vehicles
  // down before the bodies they hang on, and Bullet last.
  std::unique_ptr<BulletWorld> bullet;
  std::unique_ptr<JointManager> joints;
  std::unique_ptr<VehicleManager> vehicles;
  std::unique_ptr<BodyManager> bodies;
  std::unique_ptr<ContactTracker> contacts;
  std::unique_ptr<ContactDispatcher> dispatcher;
  // Game time the simulation has reached, seconds; realigned at the end of every frame.
  double simulatedTime = 0.0;
  bool clockSet = false;
};

}  // namespace engine
