// Where one obstacle will be over the next seconds, as the autopilot expects it.
#pragma once

#include <vector>

#include "game/bot/Footprint.h"

namespace game {

struct ObstacleForecast {
  // Entry k: what it takes up of the road k steps from now; beyond the last entry it stays.
  std::vector<Footprint> Path;
  // It comes back again and again (an animated obstacle): past the last entry it may be
  // anywhere it has been.
  bool Repeats = false;
};

}  // namespace game
