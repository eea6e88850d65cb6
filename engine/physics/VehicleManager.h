// The wheel colliders of the world and the vehicles made of them: every rigid body that
// carries wheels is the chassis of one vehicle, which the simulation runs as a step listener.
// Internal to the physics folder.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/WheelState.h"

namespace engine {

class BulletWorld;
class JointManager;
class PhysicsBody;
class WheelCollider;

class VehicleManager {
 public:
  explicit VehicleManager(BulletWorld& world) : world(world) {}
  ~VehicleManager();
  VehicleManager(const VehicleManager&) = delete;
  VehicleManager& operator=(const VehicleManager&) = delete;

  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);

  // A wheel was registered or left since the last rebuild.
  bool Dirty() const { return dirty; }
  void ClearDirty() { dirty = false; }
  // Puts every wheel on the body it belongs to now and brings the vehicles in line: a body
  // that lost its last wheel is a vehicle no more. After the bodies and joints are rebuilt.
  void Rebuild(const JointManager& joints);
  // The chassis leaves the world: its vehicle goes and its wheels stand on nothing.
  void Forget(const PhysicsBody& chassis);
  // Wheels follow their objects: their rest positions before every step or query.
  void UpdateHardpoints();

 private:
  RaycastVehicle& VehicleOf(PhysicsBody& chassis);
  RaycastVehicle* FindVehicle(const PhysicsBody& chassis);
  void Erase(RaycastVehicle& vehicle);

  BulletWorld& world;
  std::vector<std::unique_ptr<WheelState>> wheels;  // in the order they were registered
  std::vector<std::unique_ptr<RaycastVehicle>> vehicles;
  bool dirty = false;
};

}  // namespace engine
