// Turns the wanted speed into the one thing the player does: press or release. Releasing
// brakes hard, which throws loose cargo forwards, so the autopilot slows down by tapping:
// released for one physics step at a time with pressed steps between, as often as it takes
// to follow a speed that falls at a gentle rate towards the target. The further the car is
// above that speed, the closer the taps, up to holding the brake; and it holds the brake
// at once when it must stop short. It counts physics steps rather than frames, since a
// frame may hold none (a tap in such a frame would do nothing) or several.
#pragma once

namespace game {

class ThrottleControl {
 public:
  static constexpr float TOLERANCE = 0.3f;   // m/s over the followed speed that is left alone
  static constexpr float FIRM = 0.8f;        // m/s over it from which every other step brakes
  static constexpr float HOLD = 2.0f;        // m/s over it from which the brake is held
  static constexpr int PRESSED_BETWEEN = 2;  // physics steps pressed between two gentle taps
  static constexpr float STANDSTILL = 1.0f;  // m/s under which a car meant to stand is held

  // `gentle`: m/s² the followed speed falls at.
  explicit ThrottleControl(float gentle = 4.0f) : gentle(gentle) {}

  // Whether to press during the next frame at `speed` m/s aiming at `target`; `urgent` when
  // only hard braking will do; `stepped` when the frame just gone, `seconds` of game time
  // long, held a physics step.
  bool Press(float speed, float target, bool urgent, bool stepped, float seconds);

 private:
  float gentle;
  float followed = 0.0f;  // the speed being slowed down to, while slowing
  bool slowing = false;
  bool released = false;               // the last answer
  int pressedSteps = PRESSED_BETWEEN;  // physics steps pressed since the last tap landed
};

}  // namespace game
