// Keeps an object at the offset from a target that it had when enabled, optionally trailing
// behind it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class CameraFollowController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Target;
  // Share of the remaining distance covered per frame, clamped to 0..1; frame-time free.
  float Smoothness = 100.0f;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  glm::vec3 offset{0.0f};  // this object's position minus the target's, taken when enabled
};

}  // namespace game
