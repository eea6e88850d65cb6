// Starters of the timed actions, the alpha helpers of UI graphics and the saturating add.
#include "game/core/StaticUtilities.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

namespace game {

// Hands the routines built by Utilities to a host behaviour's StartRoutine and returns the handle.
// ImageFade is itself a routine layered on one of these starters: it awaits a timed action that
// runs on the graphic. SaturatingAdd sums in 64 bits, where two int32 values cannot overflow, and
// clamps afterwards: 2147483600 + 100 makes 2147483700, which is returned as 2147483647.
int32_t StaticUtilities::SaturatingAdd(int32_t value, int32_t amount) {
  int64_t sum = static_cast<int64_t>(value) + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void StaticUtilities::SetAlpha(engine::Graphic& graphic, float alpha) {
  graphic.SetColor(glm::vec4(glm::vec3(graphic.Color()), alpha));
}

engine::Routine StaticUtilities::ImageFade(engine::Ref<engine::Graphic> graphic, float fadeTime, float startAlpha,
                                           float endAlpha) {
  // Red, green and blue are read once, when the routine starts, so a colour set by other code
  // during the fade is overwritten by the next step.
  glm::vec3 colour(graphic->Color());
  auto fade = [graphic, colour, startAlpha, endAlpha](float time) {
    // The progress may pass 1 before the closing call with exactly 1; unclamped, a fade from 1 to
    // 0 at progress 1.2 would give alpha -0.2.
    graphic->SetColor(glm::vec4(colour, glm::mix(startAlpha, endAlpha, std::clamp(time, 0.0f, 1.0f))));
  };
  // Awaiting the handle keeps this routine waiting until the hosted action ends; the two null
  // actions are skipped.
  co_await TimedAction(*graphic, fadeTime, fade, nullptr, nullptr);
}

engine::RoutineHandle StaticUtilities::TimedAction(engine::Behaviour& obj, float timeNeeded,
                                                   Utilities::ActionWithTime everyFrameActionWithTime,
                                                   Utilities::Action everyFrameActionWithoutTime,
                                                   Utilities::Action onFinishAction) {
  return obj.StartRoutine(Utilities::TimedAction(timeNeeded, std::move(everyFrameActionWithTime),
                                                 std::move(everyFrameActionWithoutTime), std::move(onFinishAction)));
}

engine::RoutineHandle StaticUtilities::TimedActionUnscaled(engine::Behaviour& obj, float timeNeeded,
                                                           Utilities::ActionWithTime everyFrameActionWithTime,
                                                           Utilities::Action everyFrameActionWithoutTime,
                                                           Utilities::Action onFinishAction) {
  return obj.StartRoutine(Utilities::TimedActionUnscaled(timeNeeded, std::move(everyFrameActionWithTime),
                                                         std::move(everyFrameActionWithoutTime),
                                                         std::move(onFinishAction)));
}

engine::RoutineHandle StaticUtilities::TimedPreciseAction(engine::Behaviour& obj, float timeNeeded,
                                                          Utilities::ActionWithTime everyFrameActionWithTime) {
  // Takes no finish action; a caller that has to follow on can await the handle, as ImageFade
  // does.
  return obj.StartRoutine(Utilities::TimedPreciseAction(timeNeeded, std::move(everyFrameActionWithTime)));
}

engine::RoutineHandle StaticUtilities::TimedActionFrames(engine::Behaviour& obj, int frames,
                                                         Utilities::Action onFinishAction) {
  return obj.StartRoutine(Utilities::TimedActionFrames(frames, std::move(onFinishAction)));
}

}  // namespace game
