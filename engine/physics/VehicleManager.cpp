/*
 * Keeps one WheelState for each registered wheel and one RaycastVehicle for each body that carries
 * wheels. Add and Remove change the registration and raise the dirty flag; Rebuild then moves
 * wheels whose owning body changed, drops empty vehicles and refreshes each Ignored list. Vehicles
 * hold raw pointers to the wheel states, so a state must leave its vehicle before it is destroyed.
 */
#include "engine/physics/VehicleManager.h"

#include <algorithm>

#include "engine/physics/BodyManager.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/JointManager.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

VehicleManager::~VehicleManager() {
  // A wheel can outlive this manager, so its link is cut before the state is freed.
  for (auto& wheel : wheels) wheel->Wheel->state.Set(nullptr);
  for (auto& vehicle : vehicles) world.RemoveStepListener(*vehicle);
}

void VehicleManager::Add(WheelCollider& wheel) {
  // Adding a registered wheel again keeps its state and only asks for a rebuild.
  if (!wheel.state) {
    wheels.push_back(std::make_unique<WheelState>(wheel));
    wheel.state.Set(wheels.back().get());
  }
  dirty = true;
}

void VehicleManager::Remove(WheelCollider& wheel) {
  WheelState* state = wheel.state.Get();
  if (!state) return;
  if (state->Body)
    if (RaycastVehicle* vehicle = FindVehicle(*state->Body)) std::erase(vehicle->Wheels, state);
  wheel.state.Set(nullptr);
  std::erase_if(wheels, [state](auto& w) { return w.get() == state; });
  dirty = true;
}

void VehicleManager::Rebuild(const JointManager& joints) {
  for (auto& wheel : wheels) {
    Rigidbody* owner = BodyManager::OwnerOf(*wheel->Wheel);
    PhysicsBody* target = owner ? owner->body.Get() : nullptr;
    // A wheel still on the same body keeps its place in the vehicle.
    if (wheel->Body == target) continue;
    if (wheel->Body)
      if (RaycastVehicle* vehicle = FindVehicle(*wheel->Body)) std::erase(vehicle->Wheels, wheel.get());
    wheel->Body = target;
    if (target) VehicleOf(*target).Wheels.push_back(wheel.get());
  }
  // Runs after all wheels are placed, since a vehicle emptied early may gain a wheel later.
  // Counting down keeps the remaining indices valid when Erase shifts the elements behind.
  for (size_t i = vehicles.size(); i-- > 0;)
    if (vehicles[i]->Wheels.empty()) Erase(*vehicles[i]);
  for (auto& vehicle : vehicles) {
    PhysicsBody& chassis = vehicle->Chassis();
    // A chassis must never fall asleep: it is driven by its wheels, not by contacts.
    chassis.BulletBody()->forceActivationState(DISABLE_DEACTIVATION);
    vehicle->Ignored = joints.JointedTo(chassis);
    vehicle->Ignored.insert(vehicle->Ignored.begin(), chassis.BulletBody());
  }
}

void VehicleManager::Forget(const PhysicsBody& chassis) {
  if (RaycastVehicle* vehicle = FindVehicle(chassis)) Erase(*vehicle);
  // The wheels stay registered without a body, so a later Rebuild can attach them again.
  for (auto& wheel : wheels)
    if (wheel->Body == &chassis) {
      wheel->Body = nullptr;
      wheel->Grounded = false;
    }
}

void VehicleManager::UpdateHardpoints() {
  for (auto& vehicle : vehicles) vehicle->UpdateHardpoints();
}

RaycastVehicle& VehicleManager::VehicleOf(PhysicsBody& chassis) {
  if (RaycastVehicle* vehicle = FindVehicle(chassis)) return *vehicle;
  vehicles.push_back(std::make_unique<RaycastVehicle>(chassis));
  // The vehicle lives behind a unique_ptr, so the registered address holds when the vector grows.
  world.AddStepListener(*vehicles.back());
  return *vehicles.back();
}

RaycastVehicle* VehicleManager::FindVehicle(const PhysicsBody& chassis) {
  for (auto& vehicle : vehicles)
    if (&vehicle->Chassis() == &chassis) return vehicle.get();
  return nullptr;
}

void VehicleManager::Erase(RaycastVehicle& vehicle) {
  // Unregistered first, while the reference still names a live vehicle.
  world.RemoveStepListener(vehicle);
  std::erase_if(vehicles, [&vehicle](auto& v) { return v.get() == &vehicle; });
}

}  // namespace engine
