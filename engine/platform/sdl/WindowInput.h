// Turns a window's pointer, touch, key, text and gamepad events into each frame's input.
// The primary pointer is held while mouse button 0, the finger that went down first (with
// no other finger down) or any gamepad button is held. Positions are pixels from the
// bottom-left corner.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input/InputFrame.h"

namespace engine {

class WindowInput {
 public:
  // Starts the next frame: events of the last one go, ended touches are dropped, the rest
  // become stationary.
  void BeginFrame(glm::vec2 screenSize);
  const InputFrame& Frame();

  void MouseMoved(glm::vec2 pixel);
  void MouseButton(bool down, glm::vec2 pixel);
  // `id` is the platform's finger id; fingers are numbered 0, 1, ... in the frame's touches.
  void FingerDown(long long id, glm::vec2 pixel);
  void FingerMoved(long long id, glm::vec2 pixel);
  void FingerUp(long long id, glm::vec2 pixel);
  // Repeats of a held key are not new presses.
  void Key(KeyCode key, bool down);
  void Typed(const std::string& text) { frame.text += text; }
  void GamepadButton(bool down);
  // Every gamepad went away: their held buttons are released.
  void GamepadsLost();

 private:
  bool PointerHeld() const { return mouseHeld || primaryFinger >= 0 || gamepadButtons > 0; }
  void UpdatePointer(bool wasHeld);

  InputFrame frame;
  bool mouseHeld = false;
  long long primaryFinger = -1;  // platform id of the finger that is the primary pointer, -1 none
  int gamepadButtons = 0;        // held
  std::map<long long, Touch> touches;  // by platform finger id
  std::vector<long long> fingerOrder;  // platform finger ids in the order they went down
  int nextFingerId = 0;
};

}  // namespace engine
