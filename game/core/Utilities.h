// Timed actions as routines not yet started (StaticUtilities starts them on a host), and a
// deep copy through the record codec.
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "game/core/XML.h"

namespace game {

class Utilities {
 public:
  using ActionWithTime = std::function<void(float)>;
  using Action = std::function<void()>;

  // Every frame for `timeNeeded` seconds of game time: the without-time action, then the
  // with-time action with the progress (above 0 in the first frame, possibly above 1 in the
  // last); one frame after the progress reached 1, both once more with exactly 1, then the
  // finish action. Absent actions are skipped.
  static engine::Routine TimedAction(float timeNeeded, ActionWithTime everyFrameActionWithTime,
                                     Action everyFrameActionWithoutTime, Action onFinishAction);
  // The same in real time: it runs on while the time scale is 0.
  static engine::Routine TimedActionUnscaled(float timeNeeded, ActionWithTime everyFrameActionWithTime,
                                             Action everyFrameActionWithoutTime, Action onFinishAction);
  // The same with the with-time action only.
  static engine::Routine TimedPreciseAction(float timeNeeded, ActionWithTime everyFrameActionWithTime);
  // The finish action `frames` frames later; at once for 0 frames or fewer.
  static engine::Routine TimedActionFrames(int frames, Action onFinishAction);

  // A deep copy of what the codec stores, made by writing `source` and reading it back.
  template <Storable T>
  static T Clone(const T& source) {
    return XML::Deserialize<T>(XML::Serialize(source)).value();
  }

 private:
  static engine::Routine Timed(float timeNeeded, bool unscaled, ActionWithTime everyFrameActionWithTime,
                               Action everyFrameActionWithoutTime, Action onFinishAction);
};

}  // namespace game
