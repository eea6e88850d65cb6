// Offset follower for props that stay with the car.
#include "game/vehicle/CameraFollowController.h"

#include <algorithm>

namespace game {

void CameraFollowController::OnEnable() { offset = GetTransform().Position() - Target->Position(); }

void CameraFollowController::LateUpdate() {
  float t = std::clamp(Smoothness, 0.0f, 1.0f);
  glm::vec3 position = GetTransform().Position();
  GetTransform().SetPosition(position + ((Target->Position() + offset) - position) * t);
}

}  // namespace game
