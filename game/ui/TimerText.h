// The remaining-time text of the HUD and the level-completed panel: "{0:D2}:{1:D2}".
#pragma once

#include <cstdint>
#include <string>

namespace game {

class TimerText {
 public:
  // Seconds rounded to the nearest millisecond, halves away from zero; a time below zero
  // counts as none left.
  static int64_t RoundedMilliseconds(float seconds);
  // The whole seconds of the rounded time, truncated toward zero.
  static int WholeSeconds(float seconds);
  // Minutes (0-59) and seconds (0-59) of the rounded time, two digits at least each.
  static std::string Format(float seconds);
};

}  // namespace game
