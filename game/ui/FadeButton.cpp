#include "game/ui/FadeButton.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "game/core/StaticUtilities.h"

namespace game {

engine::Routine FadeButton::FadeCoroutine() {
  Image->SetAlpha(0.0f);
  co_await engine::WaitSeconds{Delay};
  co_await StaticUtilities::TimedAction(
      *this, FADE_SECONDS, [this](float time) { Image->SetAlpha(std::clamp(time, 0.0f, 1.0f)); }, nullptr, nullptr);
}

void FadeButton::OnEnable() { StartRoutine(FadeCoroutine()); }

// Disabling the widget alone, not its object, must stop the fade too.
void FadeButton::OnDisable() { StopAllRoutines(); }

}  // namespace game
