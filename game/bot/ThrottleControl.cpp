// Press, release, or tap the brake a physics step at a time.
#include "game/bot/ThrottleControl.h"

#include <algorithm>

namespace game {

bool ThrottleControl::Press(float speed, float target, bool urgent, bool stepped, float seconds) {
  // A tap lands once a physics step has run while released; until then it is still due.
  bool tapDue = released && !stepped;
  if (stepped) pressedSteps = released ? 0 : pressedSteps + 1;
  if (urgent || speed <= target) {
    slowing = false;
    followed = target;
  } else {
    followed = slowing ? std::max(target, std::min(followed, speed) - gentle * seconds) : speed;
    slowing = true;
  }
  float excess = speed - followed;
  if (target <= 0.0f && speed < STANDSTILL)
    released = true;
  else if (excess <= TOLERANCE)
    released = false;
  else if (urgent || excess > HOLD)
    released = true;
  else
    released = tapDue || pressedSteps >= (excess > FIRM ? 1 : PRESSED_BETWEEN);
  return !released;
}

}  // namespace game
