// Input state of the current frame, read by game code: the primary pointer, touches, keys,
// the two named axes and the characters typed.
#pragma once

#include <string>
#include <utility>

#include "engine/input/InputFrame.h"

namespace engine {

class Input {
 public:
  // Button 0 is the primary pointer; other buttons are never down.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static glm::vec2 MousePosition();
  // With multi-touch off only the first finger counts.
  static int TouchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(KeyCode key);
  // "Horizontal" (A/D, arrows) and "Vertical" (S/W, arrows) in [-1, 1]; 0 for other names.
  static float GetAxis(const std::string& name);
  static const std::string& InputString();
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  static glm::vec2 ScreenSize();

  // The platform's side: this frame's input. Gives back the frame before, whose lists the
  // platform may fill again instead of allocating new ones.
  InputFrame Feed(InputFrame frame) {
    std::swap(current, frame);
    return frame;
  }
  const InputFrame& Frame() const { return current; }

 private:
  static Input& Current();

  InputFrame current;
  bool multiTouch = false;
};

}  // namespace engine
