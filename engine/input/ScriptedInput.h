// Builds each frame's input from commands (press, release, keys, text), for scenario
// scripts, the autopilot and tests. Positions are normalised: x right, y down from the top.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputFrame.h"

namespace engine {

class ScriptedInput {
 public:
  explicit ScriptedInput(glm::vec2 screenSize = {540.0f, 960.0f}) : screenSize(screenSize) {}

  void Press(glm::vec2 normalised = {0.5f, 0.5f});
  void Release();
  bool IsPressed() const { return held; }
  // Down this frame, up the next.
  void Tap(KeyCode key);
  void Hold(KeyCode key);
  void Unhold(KeyCode key);
  void Type(const std::string& text) { pending.text += text; }
  void SetScreenSize(glm::vec2 size) { screenSize = size; }

  // The input of the next frame; events are consumed.
  InputFrame NextFrame();
  // Takes back a frame the engine is done with: the next frames fill its lists again.
  void Recycle(InputFrame used);

 private:
  glm::vec2 ToPixels(glm::vec2 normalised) const;

  glm::vec2 screenSize;
  bool held = false;
  glm::vec2 position{270.0f, 480.0f};
  InputFrame pending;
  std::set<KeyCode> keysHeld;
  std::set<KeyCode> tapped;  // released on the frame after their tap
  std::vector<Touch> spareTouches;  // a list to fill, from a recycled frame
};

}  // namespace engine
