// A follow-camera rig on the camera's object: keeps the object at an offset from the follow
// target with position damping and turns it towards the look-at target with rotation damping,
// after every frame's updates. Disabled, or without a follow target, it leaves the object
// where it is. Targets that ride on a rigid body are followed at the body's interpolated
// pose, so the camera moves smoothly although physics steps and frames do not line up.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// The frame the body offset is given in.
enum class FollowBinding {
  World,      // world axes
  TargetYaw,  // the follow target's heading only, so the camera does not pitch or roll with it
  Target,     // the follow target's full rotation
};

class FollowCamera : public Behaviour {
 public:
  Ref<Transform> Follow() const { return follow; }
  void SetFollow(Ref<Transform> target) { follow = std::move(target); }
  // May be none: the camera then keeps its rotation.
  Ref<Transform> LookAt() const { return lookAt; }
  void SetLookAt(Ref<Transform> target) { lookAt = std::move(target); }

  glm::vec3 BodyOffset{0.0f, 6.0f, -9.0f};
  FollowBinding Binding = FollowBinding::TargetYaw;
  // Seconds of game time to cover about two thirds of the remaining distance or angle;
  // 0 follows exactly.
  float PositionDamping = 0.3f;
  float RotationDamping = 0.2f;
  // Added to the look-at target's position, in its frame.
  glm::vec3 LookAtOffset{0.0f};

  // Jumps to the target pose at once, without damping.
  void Snap();

  void LateUpdate() override;

 private:
  glm::vec3 DesiredPosition() const;
  bool DesiredRotation(glm::vec3 position, glm::quat& rotation) const;

  Ref<Transform> follow;
  Ref<Transform> lookAt;
};

}  // namespace engine
