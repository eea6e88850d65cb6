// Adapts an interface element to the screen's shape, when enabled and after every frame:
// one set of values for wide screens (tablets, height / width below 1.5), one for tall ones
// (1.9 and above) and one for the rest.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class AspectRatioScaleFixer : public engine::Behaviour {
 public:
  enum class ScreenClass { Wide, Normal, Tall };
  // Height over width: below WIDE_BELOW is wide, TALL_FROM and above is tall.
  static constexpr float WIDE_BELOW = 1.5f;
  static constexpr float TALL_FROM = 1.9f;

  engine::Ref<engine::RectTransform> Rect;
  // This object's local position.
  bool NeedChangePosition = false;
  glm::vec3 LocalPositionNormal{0.0f};
  glm::vec3 LocalPositionIPad{0.0f};
  glm::vec3 LocalPositionIPhoneX{0.0f};
  // This object's local scale.
  bool NeedChangeSize = false;
  glm::vec3 RectSizeNormal{1.0f};
  glm::vec3 RectSizeIPad{1.0f};
  glm::vec3 RectSizeIPhoneX{1.0f};
  // Declared for the scenes; nothing reads them.
  bool NeedChangeScale = false;
  glm::vec3 ScaleSizeNormal{1.0f};
  glm::vec3 ScaleSizeIPad{1.0f};
  glm::vec3 ScaleSizeIPhoneX{1.0f};
  // Rect's anchored position; tall screens take the normal one.
  bool NeedChangeAnchoredPosition = false;
  glm::vec2 AnchoredPositionNormal{0.0f};
  glm::vec2 AnchoredPositionIPad{0.0f};

  // The class of a screen of `width` × `height` pixels.
  static ScreenClass Classify(float width, float height);

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace game
