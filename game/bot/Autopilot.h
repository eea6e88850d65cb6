// Plays the game by itself (--bot): before each frame it looks at the screen and either acts
// on the screen that is up or drives, pressing and releasing like a player. It reads the
// game's state through the managers and touches the game only through the pointer and the
// buttons.
#pragma once

#include "engine/input/ScriptedInput.h"
#include "game/bot/DrivePilot.h"
#include "game/bot/PanelPilot.h"

namespace game {

class Autopilot {
 public:
  // Where the finger presses while driving, clear of the HUD's buttons (x right, y down).
  static constexpr glm::vec2 PRESS_POINT{0.5f, 0.6f};

  // Sets the pointer for the next frame.
  void Step(engine::ScriptedInput& input);

 private:
  void Drive(engine::ScriptedInput& input);

  PanelPilot panels;
  DrivePilot driver;
};

}  // namespace game
