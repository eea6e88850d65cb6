// The Bullet side of the physics world: the registered components, the Bullet objects made
// from them, and the step. Internal to the physics folder.
//
// Design note: components register when enabled and leave when disabled or destroyed, but the
// Bullet objects are rebuilt lazily, once before the next step or query, from what is
// registered then. A scene load that enables hundreds of colliders thus costs one pass, and
// the order in which a body and its colliders wake up does not matter. Leaving is immediate
// for everything that points at a component, so no Bullet object outlives what it stands for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/JointState.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WheelState.h"

namespace engine {

class Behaviour;
class Collider;
class Component;
class HingeJoint;
class Rigidbody;
class WheelCollider;

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  void Step(float seconds);
  // Brings registration changes and moved transforms into Bullet.
  void Prepare();
  RaycastHit Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask);
  // Moves one body to its object's pose now.
  void Sync(PhysicsBody& body);
  void ApplySettings(PhysicsBody& body) const;
  void ApplyMass(PhysicsBody& body) const;
  // Drag and gravity of every rigid body again, after the world's gravity changed.
  void ApplyAllSettings();

  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);
  void Add(HingeJoint& joint);
  void Remove(HingeJoint& joint);
  void Changed(Rigidbody& body);
  void Changed(Collider& collider);
  void Changed(HingeJoint& joint);

  btDefaultCollisionConfiguration Configuration;
  btCollisionDispatcher Dispatcher{&Configuration};
  btDbvtBroadphase Broadphase;
  btSequentialImpulseConstraintSolver Solver;
  btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
  glm::vec3 Gravity{0.0f, -9.81f, 0.0f};
  long Steps = 0;

 private:
  static void BeforeTick(btDynamicsWorld* world, btScalar step);
  void Rebuild();
  void Place(Collider& collider);
  void CreateStandalone(Collider& collider, BodyKind kind, Rigidbody* attached);
  void RebuildBody(PhysicsBody& body);
  void BuildBodyShape(PhysicsBody& body);
  void PlaceBody(PhysicsBody& body, glm::vec3 linear, glm::vec3 angular);
  void AddToWorld(PhysicsBody& body);
  void DestroyBody(PhysicsBody& body);
  void Detach(Collider& collider);
  void DetachJoints(const PhysicsBody& body);
  // Bodies resting on or jointed to something that leaves or moves must not sleep on.
  void WakeNeighbours(const btCollisionObject& object);
  void WakeJointed(const PhysicsBody& body);
  void RemoveConstraint(JointState& joint);
  void BuildJoint(JointState& joint);
  void PlaceWheels();
  void UpdateVehicles();
  void UpdateHardpoints(PhysicsBody& body);
  void WriteBack();
  void Deliver(const std::vector<ContactEvent>& events);
  void SendCollision(Collider& receiver, Collider& other, glm::vec3 point, glm::vec3 normal, glm::vec3 relativeVelocity);
  // Calls every active, enabled behaviour of the receiver's object and of its body's object.
  void Send(Collider& receiver, const char* hook, const std::function<void(Behaviour&)>& call);
  Rigidbody* OwnerOf(const Component& component) const;

  std::vector<Rigidbody*> rigidbodies;
  std::vector<Collider*> colliders;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::vector<PhysicsBody*> writeOrder;  // rigid bodies, parents first
  std::vector<std::unique_ptr<WheelState>> wheels;
  std::vector<std::unique_ptr<JointState>> joints;
  ContactTracker contacts;
  bool dirty = false;
};

}  // namespace engine
