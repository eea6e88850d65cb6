// The desktop testing keys that change progress or position (T, U, X, V): live only in
// developer mode, so a player's keyboard cannot hand out keys or skip a level.
#pragma once

#include "engine/input/KeyCode.h"

namespace game {

class DeveloperKeys {
 public:
  // The key went down this frame and the developer tools are on.
  static bool WentDown(engine::KeyCode key);
};

}  // namespace game
