// Starters of the timed actions on a host behaviour, alpha helpers for UI graphics, list
// helpers for shuffled copies and random picks, and the add that every stored counter uses.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/List.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/core/Utilities.h"

namespace game {

class StaticUtilities {
 public:
  // Each starts its routine of Utilities on `obj` at once; the routine ends early, calling
  // nothing more, when `obj`'s object is deactivated or destroyed, or through the handle.
  static engine::RoutineHandle TimedAction(engine::Behaviour& obj, float timeNeeded,
                                           Utilities::ActionWithTime everyFrameActionWithTime,
                                           Utilities::Action everyFrameActionWithoutTime,
                                           Utilities::Action onFinishAction);
  static engine::RoutineHandle TimedActionUnscaled(engine::Behaviour& obj, float timeNeeded,
                                                   Utilities::ActionWithTime everyFrameActionWithTime,
                                                   Utilities::Action everyFrameActionWithoutTime,
                                                   Utilities::Action onFinishAction);
  static engine::RoutineHandle TimedPreciseAction(engine::Behaviour& obj, float timeNeeded,
                                                  Utilities::ActionWithTime everyFrameActionWithTime);
  static engine::RoutineHandle TimedActionFrames(engine::Behaviour& obj, int frames, Utilities::Action onFinishAction);

  // The graphic's colour with its alpha replaced; red, green and blue stay.
  static void SetAlpha(engine::Graphic& graphic, float alpha);
  static void MakeInvisible(engine::Graphic& graphic) { SetAlpha(graphic, 0.0f); }
  static void MakeVisible(engine::Graphic& graphic) { SetAlpha(graphic, 1.0f); }
  static void SetVisibility(engine::Graphic& graphic, bool visible) { SetAlpha(graphic, visible ? 1.0f : 0.0f); }
  // A routine that fades the graphic's alpha from `startAlpha` to `endAlpha` over `fadeTime`
  // seconds of game time, by a timed action hosted on the graphic itself, and ends with it.
  static engine::Routine ImageFade(engine::Ref<engine::Graphic> graphic, float fadeTime, float startAlpha,
                                   float endAlpha);

  // `value` + `amount`, held at the ends of the int32 range: a counter of the progress record
  // (which a hand-edited store may set to its top) stays there instead of wrapping negative.
  static int32_t SaturatingAdd(int32_t value, int32_t amount);

  // A new list with the same items in the same order.
  template <class T>
  static engine::List<T> CopyList(const engine::List<T>& list) {
    return engine::List<T>(list.Items());
  }

  // A shuffled copy (backward Fisher-Yates); `list` is not changed.
  template <class T>
  static engine::List<T> Shuffle(const engine::List<T>& list) {
    engine::List<T> copy = CopyList(list);
    auto& items = copy.Items();
    for (int n = copy.Count(); n > 0;) {
      int k = engine::Random::Range(0, n);
      --n;
      std::iter_swap(items.begin() + n, items.begin() + k);
    }
    return copy;
  }

  // A uniformly chosen item, or the type's default value (0, false, none) when empty.
  template <class T>
  static T RandomElement(const engine::List<T>& list) {
    return RandomElement(list.Items());
  }
  template <class T>
  static T RandomElement(const std::vector<T>& array) {
    if (array.empty()) return T{};
    return array[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
  }
};

}  // namespace game
