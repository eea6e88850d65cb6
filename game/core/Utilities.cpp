// The timed-action routines.
#include "game/core/Utilities.h"

#include "engine/core/Time.h"

namespace game {

namespace {

// Turns elapsed frame time into progress and feeds it to the callers' actions. Timed is the shared
// loop; the time-based entry points only choose its clock and actions, while TimedActionFrames
// counts frames instead. Actions are taken by value and moved along, so the routine owns them
// across its waits. They are tested before each call because calling an empty std::function
// throws.
void CallEach(const Utilities::ActionWithTime& withTime, const Utilities::Action& withoutTime, float time) {
  if (withoutTime) withoutTime();
  if (withTime) withTime(time);
}

}  // namespace

engine::Routine Utilities::Timed(float timeNeeded, bool unscaled, ActionWithTime everyFrameActionWithTime,
                                 Action everyFrameActionWithoutTime, Action onFinishAction) {
  float time = 0.0f;
  do {
    // Progress is a fraction of `timeNeeded`: for 0.5 seconds and frames of 0.2 it runs 0.4, 0.8,
    // 1.2, and the call after the loop then delivers 1.
    time += (unscaled ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime()) / timeNeeded;
    CallEach(everyFrameActionWithTime, everyFrameActionWithoutTime, time);
    co_await engine::WaitFrame{};
  } while (time < 1.0f);
  CallEach(everyFrameActionWithTime, everyFrameActionWithoutTime, 1.0f);
  if (onFinishAction) onFinishAction();
}

engine::Routine Utilities::TimedAction(float timeNeeded, ActionWithTime everyFrameActionWithTime,
                                       Action everyFrameActionWithoutTime, Action onFinishAction) {
  return Timed(timeNeeded, false, std::move(everyFrameActionWithTime), std::move(everyFrameActionWithoutTime),
               std::move(onFinishAction));
}

engine::Routine Utilities::TimedActionUnscaled(float timeNeeded, ActionWithTime everyFrameActionWithTime,
                                               Action everyFrameActionWithoutTime, Action onFinishAction) {
  return Timed(timeNeeded, true, std::move(everyFrameActionWithTime), std::move(everyFrameActionWithoutTime),
               std::move(onFinishAction));
}

engine::Routine Utilities::TimedPreciseAction(float timeNeeded, ActionWithTime everyFrameActionWithTime) {
  return Timed(timeNeeded, false, std::move(everyFrameActionWithTime), {}, {});
}

engine::Routine Utilities::TimedActionFrames(int frames, Action onFinishAction) {
  // For zero or negative counts the loop body never runs, so the finish action follows without a
  // wait.
  for (int i = 0; i < frames; ++i) co_await engine::WaitFrame{};
  if (onFinishAction) onFinishAction();
}

}  // namespace game
