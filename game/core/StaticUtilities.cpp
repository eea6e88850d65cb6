#include "game/core/StaticUtilities.h"

namespace game {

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
