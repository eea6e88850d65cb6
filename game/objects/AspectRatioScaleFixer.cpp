// The screen's class and the values for it.
#include "game/objects/AspectRatioScaleFixer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Picks one of three presets by the screen's height over width and writes it to this object's
// transform and to Rect, each group only under its own flag. The size is read anew on each Apply,
// so a resized screen is followed.
AspectRatioScaleFixer::ScreenClass AspectRatioScaleFixer::Classify(float width, float height) {
  float ratio = height / width;
  // 2048 × 2732 gives 1.33, wide; 1080 × 1920 gives 1.78, normal; 1125 × 2436 gives 2.17, tall.
  if (ratio < WIDE_BELOW) return ScreenClass::Wide;
  if (ratio >= TALL_FROM) return ScreenClass::Tall;
  return ScreenClass::Normal;
}

void AspectRatioScaleFixer::Apply() {
  glm::vec2 screen = engine::Input::ScreenSize();
  ScreenClass screenClass = Classify(screen.x, screen.y);
  auto pick = [screenClass](auto normal, auto wide, auto tall) {
    return screenClass == ScreenClass::Tall ? tall : screenClass == ScreenClass::Wide ? wide : normal;
  };
  engine::Transform& transform = GetTransform();
  if (NeedChangePosition)
    transform.SetLocalPosition(pick(LocalPositionNormal, LocalPositionIPad, LocalPositionIPhoneX));
  if (NeedChangeSize) transform.SetLocalScale(pick(RectSizeNormal, RectSizeIPad, RectSizeIPhoneX));
  // Rect is used only under this flag.
  if (NeedChangeAnchoredPosition)
    Rect->SetAnchoredPosition(pick(AnchoredPositionNormal, AnchoredPositionIPad, AnchoredPositionNormal));
}

}  // namespace game
