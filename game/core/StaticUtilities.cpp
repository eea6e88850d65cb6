// Starters of the timed actions and the alpha helpers of UI graphics.
#include "game/core/StaticUtilities.h"

#include <algorithm>

#include <glm/glm.hpp>

namespace game {

void StaticUtilities::SetAlpha(engine::Graphic& graphic, float alpha) {
  graphic.SetColor(glm::vec4(glm::vec3(graphic.Color()), alpha));
}

engine::Routine StaticUtilities::ImageFade(engine::Ref<engine::Graphic> graphic, float fadeTime, float startAlpha,
                                           float endAlpha) {
  glm::vec3 colour(graphic->Color());
  auto fade = [graphic, colour, startAlpha, endAlpha](float time) {
    graphic->SetColor(glm::vec4(colour, glm::mix(startAlpha, endAlpha, std::clamp(time, 0.0f, 1.0f))));
  };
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
  return obj.StartRoutine(Utilities::TimedPreciseAction(timeNeeded, std::move(everyFrameActionWithTime)));
}

engine::RoutineHandle StaticUtilities::TimedActionFrames(engine::Behaviour& obj, int frames,
                                                         Utilities::Action onFinishAction) {
  return obj.StartRoutine(Utilities::TimedActionFrames(frames, std::move(onFinishAction)));
}

}  // namespace game
