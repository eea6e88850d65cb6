#include "game/ui/TimerText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {
// A level timer never comes near this; it keeps the whole seconds inside an int.
constexpr double MAX_SECONDS = 2147483.0;
}

int64_t TimerText::RoundedMilliseconds(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  return std::llround(std::min(static_cast<double>(seconds), MAX_SECONDS) * 1000.0);
}

int TimerText::WholeSeconds(float seconds) {
  return static_cast<int>(RoundedMilliseconds(seconds) / 1000);
}

std::string TimerText::Format(float seconds) {
  int64_t totalSeconds = RoundedMilliseconds(seconds) / 1000;
  int minutes = static_cast<int>(totalSeconds / 60 % 60);
  int secondsPart = static_cast<int>(totalSeconds % 60);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, secondsPart);
  return text;
}

}  // namespace game
