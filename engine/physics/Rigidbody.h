// A simulated body. Its object's colliders, and those of children without a body of their
// own, form its shape. The body follows its object's transform both ways: the physics step
// writes the pose back, and a pose set by game code moves the body before the next step.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/WorldLink.h"

namespace engine {

class PhysicsBody;

class Rigidbody : public Behaviour {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // Kilograms; at least a small positive value.
  float Mass() const { return mass; }
  void SetMass(float kilograms);
  // Linear and angular drag per second: velocities decay as exp(-drag * seconds) (0 = none).
  float Drag() const { return drag; }
  void SetDrag(float value);
  float AngularDrag() const { return angularDrag; }
  void SetAngularDrag(float value);
  bool UseGravity() const { return useGravity; }
  void SetUseGravity(bool value);
  // A kinematic body is moved only by its transform and pushes dynamic bodies aside.
  // Switching it on or off drops the linear and angular velocity.
  bool IsKinematic() const { return kinematic; }
  void SetIsKinematic(bool value);

  // World space, metres per second; reads zero while the body is not in the world.
  glm::vec3 Velocity() const;
  void SetVelocity(glm::vec3 value);
  // World space, radians per second.
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(glm::vec3 value);
  // Velocity of a world point moving with the body.
  glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

  // Metres along the object's axes from its origin. Unless set, the volume-weighted centre
  // of its colliders.
  glm::vec3 CenterOfMass() const;
  void SetCenterOfMass(glm::vec3 local);
  void ResetCenterOfMass();
  glm::vec3 WorldCenterOfMass() const;

  // The body's pose (its object's world pose).
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // The pose to draw a moving body with between physics steps: between its poses before and
  // after the last step, by the world's interpolation factor. Its object's pose when the body
  // is kinematic or not in the world.
  glm::vec3 InterpolatedPosition() const;
  glm::quat InterpolatedRotation() const;
  // Moves the body and its object at once (for kinematic bodies, the way to drive them).
  void MovePosition(glm::vec3 world);
  void MoveRotation(glm::quat world);

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class BodyManager;
  friend class JointManager;
  friend class VehicleManager;

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool kinematic = false;
  bool customCenterOfMass = false;
  glm::vec3 centerOfMass{0.0f};
  // Velocities given while the body is out of the world; applied when it joins.
  glm::vec3 pendingVelocity{0.0f};
  glm::vec3 pendingAngularVelocity{0.0f};
  WorldLink<PhysicsBody> body;
};

}  // namespace engine
