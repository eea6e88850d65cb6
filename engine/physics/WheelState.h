// What the physics world keeps of one wheel between steps. Internal to the physics folder.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class PhysicsBody;
class WheelCollider;

class WheelState {
 public:
  explicit WheelState(WheelCollider& wheel) : Wheel(&wheel) {}

  WheelCollider* Wheel;
  PhysicsBody* Body = nullptr;     // the chassis; nullptr while the wheel has none
  glm::vec3 Hardpoint{0.0f};       // rest position in the chassis' Bullet frame
  bool Grounded = false;
  glm::vec3 HitPoint{0.0f};
  glm::vec3 HitNormal{0.0f, 1.0f, 0.0f};
  Ref<Collider> Ground;
  float SuspensionLength = 0.0f;   // metres below the rest position
  float Force = 0.0f;              // newtons
  float AngularVelocity = 0.0f;    // radians per second, positive rolling forward
  float SpinAngle = 0.0f;          // radians
};

}  // namespace engine
