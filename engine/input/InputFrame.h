// What a platform (the window, a script, the autopilot) reports for one frame. Events are
// kept apart from held state so a press and a release inside one frame are both seen.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};  // pixels from the bottom-left corner
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

struct InputFrame {
  // The primary pointer: mouse button 0 or the first finger.
  bool pointerHeld = false;
  bool pointerWentDown = false;
  bool pointerWentUp = false;
  glm::vec2 pointerPosition{0.0f};  // pixels from the bottom-left corner
  std::vector<Touch> touches;
  std::set<KeyCode> keysHeld;
  std::set<KeyCode> keysWentDown;
  std::set<KeyCode> keysWentUp;
  std::string text;  // characters typed this frame
  glm::vec2 screenSize{540.0f, 960.0f};
};

}  // namespace engine
