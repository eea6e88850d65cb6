// Resting and driving framings of the follow rig, blended by the car's speed.
#include "game/vehicle/CameraFraming.h"

#include <algorithm>

#include "engine/camera/FollowCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void CameraFraming::LateUpdate() {
  if (!Rig) return;
  float wanted = FollowedSpeed() < RestSpeed ? 1.0f : 0.0f;
  float step = ChangeSeconds > 0.0f ? engine::Time::DeltaTime() / ChangeSeconds : 1.0f;
  rest = wanted > rest ? std::min(wanted, rest + step) : std::max(wanted, rest - step);
  // Eased at both ends, so the camera neither starts nor stops its move with a jolt.
  float share = rest * rest * (3.0f - 2.0f * rest);
  Rig->BodyOffset = glm::mix(Driving.BodyOffset, Resting.BodyOffset, share);
  Rig->LookAtOffset = glm::mix(Driving.LookAtOffset, Resting.LookAtOffset, share);
}

float CameraFraming::FollowedSpeed() const {
  engine::Ref<engine::Transform> followed = Rig->Follow();
  if (!followed) return 0.0f;
  engine::Ref<engine::Rigidbody> body = followed->GetGameObject().GetComponent<engine::Rigidbody>();
  return body ? glm::length(body->Velocity()) : 0.0f;
}

}  // namespace game
