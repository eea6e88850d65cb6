/*
 * Registers a wheel with the physics world while it is enabled and answers game code from the
 * linked WheelState. The queries have fallbacks for a wheel with no state or no chassis: not
 * grounded, zero speed, suspension fully extended.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelState.h"

namespace engine {

WheelCollider::WheelCollider(const WheelCollider& other)
    : Behaviour(other),
      Settings(other.Settings),
      motorTorque(other.motorTorque),
      brakeTorque(other.brakeTorque),
      steerAngle(other.steerAngle) {}

WheelCollider::~WheelCollider() {
  if (auto* world = PhysicsWorld::Find()) world->Remove(*this);
}

void WheelCollider::OnEnable() { PhysicsWorld::Current().Add(*this); }

void WheelCollider::OnDisable() {
  if (auto* world = PhysicsWorld::Find()) world->Remove(*this);
}

void WheelCollider::SetBrakeTorque(float value) { brakeTorque = std::max(value, 0.0f); }

bool WheelCollider::IsGrounded() const { return state && state->Body && state->Grounded; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!IsGrounded()) return false;
  hit.Point = state->HitPoint;
  hit.Normal = state->HitNormal;
  hit.Force = state->Force;
  hit.HitCollider = state->Ground;
  return true;
}

// One turn is 2 pi radians, so 10 radians per second give about 95.5 revolutions per minute.
float WheelCollider::Rpm() const { return state ? state->AngularVelocity * 60.0f / (2.0f * 3.14159265f) : 0.0f; }

WheelPose WheelCollider::WorldPose() const {
  Transform& t = GetTransform();
  glm::quat rotation = t.Rotation();
  float drop = state && state->Body ? state->SuspensionLength : Settings.SuspensionDistance;
  float spin = state ? state->SpinAngle : 0.0f;
  WheelPose pose;
  // Center follows the object's scale but the drop does not: at scale 2, a drop of 0.25 stays
  // 0.25.
  pose.Position = t.Position() + rotation * (Settings.Center * t.LossyScale() + glm::vec3(0, -drop, 0));
  // Applied from right to left: spin about the axle, then steering, then the object's rotation.
  // Swapping the first two would leave the axle unsteered.
  pose.Rotation = rotation * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0)) *
                  glm::angleAxis(spin, glm::vec3(1, 0, 0));
  return pose;
}

Ref<Rigidbody> WheelCollider::AttachedRigidbody() const {
  // Starts at the wheel's own object and climbs; a disabled body is passed over in favour of one
  // further up.
  for (Transform* t = &GetTransform(); t; t = t->Parent())
    for (auto& body : t->GetGameObject().GetComponents<Rigidbody>())
      if (body->IsActiveAndEnabled()) return body;
  return {};
}

}  // namespace engine
