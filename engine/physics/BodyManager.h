// The bodies of the world: the rigid bodies and colliders registered, the Bullet body built
// for each rigid body (with the compound of its colliders) and for each collider that stands
// alone (static geometry, a trigger, a mesh), and the poses going both ways between objects
// and Bullet. Internal to the physics folder.
//
// Design note: components register when enabled and leave when disabled or destroyed, but the
// Bullet bodies are rebuilt lazily, once before the next step or query, from what is
// registered then. A scene load that enables hundreds of colliders thus costs one pass, and
// the order in which a body and its colliders wake up does not matter. Leaving is immediate
// for everything that points at a component, so no Bullet object outlives what it stands for.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsBody.h"

namespace engine {

class BulletWorld;
class Collider;
class Component;
class JointManager;
class Rigidbody;
class VehicleManager;

class BodyManager {
 public:
  // Joints and vehicles hang on bodies: they hear of every body that is rebuilt or leaves.
  BodyManager(BulletWorld& world, JointManager& joints, VehicleManager& vehicles)
      : world(world), joints(joints), vehicles(vehicles) {}
  ~BodyManager();
  BodyManager(const BodyManager&) = delete;
  BodyManager& operator=(const BodyManager&) = delete;

  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Changed(Rigidbody& body);
  void Changed(Collider& collider);

  // Something was registered, changed or left since the last rebuild.
  bool Dirty() const { return dirty; }
  void ClearDirty() { dirty = false; }
  // Builds what is registered and not built yet, and rebuilds what changed.
  void Rebuild();

  // Moves every body in the world to its object's pose, where that was set since.
  void SyncAll();
  // Moves one body to its object's pose now.
  void Sync(PhysicsBody& body);
  // Keeps the poses and velocities before a step: the start of drawing between steps and of
  // the impact velocity of contacts.
  void RememberPoses();
  // Brings the poses of the dynamic bodies back to their objects after a step.
  void WriteBack();
  void ApplySettings(PhysicsBody& body) const;
  void ApplyMass(PhysicsBody& body) const;
  // Drag and gravity of every rigid body again, after the world's gravity changed.
  void ApplyAllSettings();

  // The nearest registered rigid body on the component's object or above it.
  static Rigidbody* OwnerOf(const Component& component);

 private:
  void Place(Collider& collider);
  void CreateStandalone(Collider& collider, BodyKind kind, Rigidbody* attached);
  void RebuildBody(PhysicsBody& body);
  void BuildBodyShape(PhysicsBody& body);
  void PlaceBody(PhysicsBody& body, glm::vec3 linear, glm::vec3 angular);
  void AddToWorld(PhysicsBody& body);
  void Detach(Collider& collider);
  void DestroyBody(PhysicsBody& body);

  BulletWorld& world;
  JointManager& joints;
  VehicleManager& vehicles;
  std::vector<Rigidbody*> rigidbodies;
  std::vector<Collider*> colliders;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;  // in the order they joined Bullet
  std::vector<PhysicsBody*> writeOrder;  // rigid bodies, parents first
  bool dirty = false;
  uint64_t syncedAt = 0;  // the transforms' clock at the last SyncAll
};

}  // namespace engine
