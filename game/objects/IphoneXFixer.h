// Moves an interface element clear of the notch of very tall iPhones (height / width 2.1 and
// above) when enabled. It works only on the iOS phone platform and does nothing elsewhere.
#pragma once

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class IphoneXFixer : public engine::Behaviour {
 public:
  static constexpr float NOTCHED_FROM = 2.1f;

  // Whether the game runs on the iOS phone platform, as built.
#if defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  static inline bool IsIPhonePlatform = true;
#else
  static inline bool IsIPhonePlatform = false;
#endif

  // Rect's anchored position on a notched screen (x, y used).
  glm::vec3 vectorIphone{0.0f};
  // Rect's anchored position on any other screen (x, y used).
  glm::vec3 vectorOther{0.0f};
  engine::Ref<engine::RectTransform> Rect;

  void OnEnable() override;
};

}  // namespace game
