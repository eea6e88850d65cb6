// The anchored position for the screen's notch.
#include "game/objects/IphoneXFixer.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DebugZOL.h"

namespace game {

// Chooses between two anchored positions by height over width, once per enabling, so a later
// resize is not followed. 1125 × 2436 gives 2.17 and takes vectorIphone.
void IphoneXFixer::OnEnable() {
  if (!IsIPhonePlatform) return;
  DebugZOL::Log("!");
  glm::vec2 screen = engine::Input::ScreenSize();
  if (screen.y / screen.x >= NOTCHED_FROM) {
    DebugZOL::Log("@");
    Rect->SetAnchoredPosition({vectorIphone.x, vectorIphone.y});
  } else {
    Rect->SetAnchoredPosition({vectorOther.x, vectorOther.y});
  }
}

}  // namespace game
