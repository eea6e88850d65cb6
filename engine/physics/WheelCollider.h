// A wheel of a rigid body: a suspension ray cast down from the wheel's object, a spring and
// damper holding the body up, and tyre grip along and across the rolling direction. The
// wheel belongs to the nearest rigid body on its object or above it; its rest position is
// its object's position (plus Center) with the spring fully compressed.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/WorldLink.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelState;

struct WheelSettings {
  float Radius = 0.35f;              // metres
  float SuspensionDistance = 0.25f;  // metres of travel below the rest position
  float Spring = 35000.0f;           // newtons per metre of compression
  float Damper = 4500.0f;            // newton seconds per metre
  float ForwardFriction = 3.0f;      // grip coefficient along the rolling direction
  float SidewaysFriction = 2.0f;     // grip coefficient across it
  float Mass = 20.0f;                // kilograms, for the wheel's spin
  glm::vec3 Center{0.0f};            // offset in the wheel object's frame
};

struct WheelPose {
  glm::vec3 Position{0.0f};  // world space, the wheel's centre
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world space, with steering and spin
};

struct WheelHit {
  glm::vec3 Point{0.0f};   // world space
  glm::vec3 Normal{0.0f, 1.0f, 0.0f};
  float Force = 0.0f;      // newtons of suspension force
  Ref<Collider> HitCollider;
};

class WheelCollider : public Behaviour {
 public:
  WheelCollider() = default;
  WheelCollider(const WheelCollider& other);
  ~WheelCollider() override;

  WheelSettings Settings;

  // Newton metres; positive drives forward.
  float MotorTorque() const { return motorTorque; }
  void SetMotorTorque(float value) { motorTorque = value; }
  // Newton metres; never negative.
  float BrakeTorque() const { return brakeTorque; }
  void SetBrakeTorque(float value);
  // Degrees about the body's up axis; positive turns to the right.
  float SteerAngle() const { return steerAngle; }
  void SetSteerAngle(float degrees) { steerAngle = degrees; }

  // The wheel touched ground in the last physics step.
  bool IsGrounded() const;
  // False when the wheel is in the air.
  bool GetGroundHit(WheelHit& hit) const;
  // Revolutions per minute; positive rolling forward.
  float Rpm() const;
  // World pose of the wheel for drawing.
  WheelPose WorldPose() const;
  Ref<Rigidbody> AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class VehicleManager;
  float motorTorque = 0.0f;
  float brakeTorque = 0.0f;
  float steerAngle = 0.0f;
  WorldLink<WheelState> state;
};

}  // namespace engine
